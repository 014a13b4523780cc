#include "orvane/catalogue/commands/purge.h"

#include <algorithm>
#include <utility>

#include "catalogue/channel/send.h"
#include "catalogue/support/errors.h"
#include "catalogue/support/log.h"

namespace orvane {
namespace {

bool checkAssetTypes(const Value& assetTypes) {
  const Array* types = assetTypes.array();
  if (types == nullptr) {
    ORVANE_LOG_INFO(catalogueLog(), "Asset types is not an array");
    return false;
  }
  if (!std::ranges::all_of(*types, &Value::isString)) {
    ORVANE_LOG_INFO(catalogueLog(), "Asset type in array is not a string");
    return false;
  }
  return true;
}

bool checkPreservedIds(const Value& preservedIds) {
  if (preservedIds.dictionary() == nullptr) {
    ORVANE_LOG_INFO(catalogueLog(), "Preserved IDs type is not an dictionary");
    return false;
  }
  for (const auto& [assetType, ids] : *preservedIds.dictionary()) {
    if (!assetType.isString()) {
      ORVANE_LOG_INFO(catalogueLog(), "Preserved IDs key is not a string");
      return false;
    }
    if (ids.array() == nullptr) {
      ORVANE_LOG_INFO(catalogueLog(), "Preserved IDs value is not an array for: %{public}@",
                      assetType);
      return false;
    }
    const Value* stray = std::ranges::find_if_not(*ids.array(), &Value::isString);
    if (stray != ids.array()->end()) {
      ORVANE_LOG_INFO(catalogueLog(), "Preserved ID is not a string: %{public}@ %{public}@",
                      assetType, *stray);
      return false;
    }
  }
  return true;
}

bool addAssetTypes(const Value& assetTypes, Dictionary& request) {
  return addObjectToMessage(assetTypes, &request, "purgeAssetTypeListLength", "purgeAssetTypeList");
}

bool addPreservedIds(const Value& preservedIds, Dictionary& request) {
  return !preservedIds.isPresent() ||
         (checkPreservedIds(preservedIds) &&
          addObjectToMessage(preservedIds, &request, "purgeAssetTypePreservingListLength",
                             "purgeAssetTypePreservingList"));
}

void sendPurge(bool isEncoded, Dictionary request, ZVReplyHandler completion) {
  if (isEncoded) {
    sendAsync(std::move(request), std::move(completion));
  } else {
    sendSyntheticReply(ZVPurgeEncodingFailure, std::move(request), std::move(completion));
  }
}

void _ZVPurgeAll(const Value& assetTypes, const OptionalString& purpose, const Value& preservedIds,
                 ZVReplyHandler completion) {
  Dictionary request = makeRequest(ZV_PURGE_ALL, {{"Purpose", purpose}});
  const bool isEncoded = checkAssetTypes(assetTypes) && addAssetTypes(assetTypes, request) &&
                         addPreservedIds(preservedIds, request);
  sendPurge(isEncoded, std::move(request), std::move(completion));
}

void _ZVPurgeCatalogs(const Value& assetTypes, const OptionalString& purpose,
                      ZVReplyHandler completion) {
  Dictionary request = makeRequest(ZV_PURGE_CATALOGS, {{"Purpose", purpose}});
  const bool isEncoded = addAssetTypes(assetTypes, request);
  sendPurge(isEncoded, std::move(request), std::move(completion));
}

/// Hands `completion` the error that a reply stands for. `vyxRecord` is for a failed exchange.
ZVReplyHandler completingWithError(ZVPurgeCompletion completion, Format<0> vyxRecord) {
  return [vyxRecord, completion = std::move(completion)](const Value& reply) {
    Ref<Error> error = errorForPurgeResult(resultOf(reply, ZVPurgeVyxError));
    if (isVyxError(reply)) {
      ORVANE_LOG_INFO(catalogueLog(), vyxRecord);
      error = errorDueToVyx(error);
    }
    if (completion) {
      completion(error);
    }
  };
}

}  // namespace

void ZVPurgeAllWithPurposeExceptGivenIds(const Value& assetTypes, const OptionalString& purpose,
                                         const Value& preservedIds, ZVPurgeCompletion completion) {
  _ZVPurgeAll(assetTypes, purpose, preservedIds,
              completingWithError(std::move(completion),
                                  "Asset purge all with exceptions failed due to VYX"));
}

void ZVPurgeAll(const Value& assetTypes, ZVPurgeCompletion completion) {
  ZVPurgeAllWithPurposeExceptGivenIds(assetTypes, std::nullopt, {}, std::move(completion));
}

void ZVPurgeAllWithPurpose(const Value& assetTypes, const OptionalString& purpose,
                           ZVPurgeCompletion completion) {
  ZVPurgeAllWithPurposeExceptGivenIds(assetTypes, purpose, {}, std::move(completion));
}

void ZVPurgeAllExceptGivenIds(const Value& assetTypes, const Value& preservedIds,
                              ZVPurgeCompletion completion) {
  ZVPurgeAllWithPurposeExceptGivenIds(assetTypes, std::nullopt, preservedIds,
                                      std::move(completion));
}

void ZVPurgeCatalogsWithPurpose(const Value& assetTypes, const OptionalString& purpose,
                                ZVPurgeCompletion completion) {
  _ZVPurgeCatalogs(
      assetTypes, purpose,
      completingWithError(std::move(completion), "Asset purge catalogs failed due to VYX"));
}

void ZVPurgeCatalogs(const Value& assetTypes, ZVPurgeCompletion completion) {
  ZVPurgeCatalogsWithPurpose(assetTypes, std::nullopt, std::move(completion));
}

}  // namespace orvane
