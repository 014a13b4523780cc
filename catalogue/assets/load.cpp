#include "catalogue/assets/reply.h"
#include "catalogue/channel/send.h"
#include "catalogue/support/errors.h"
#include "catalogue/support/log.h"
#include "catalogue/support/results.h"
#include "orvane/catalogue/assets/asset.h"

namespace orvane {
namespace {

constexpr ArchivedDictionary kLoadedCatalog{
    .key = kCatalogKey,
    .allowed = propertyListClasses,
    .missingRecord = "load rawData is null skipping",
    .noRootRecord = "load allData is null skipping",
    .notADictionaryRecord = "load allData is not a dictionary",
};

std::string describeFound(const Ref<ZVAsset>& asset) {
  return asset ? asset->absoluteAssetId()->description() : "nothing";
}

void logLoadResult(ZVQueryResult result, const Ref<ZVAbsoluteAssetId>& wanted,
                   const Ref<ZVAssetDiff>& allowed, const Ref<ZVAsset>& found) {
  if (result == ZVQueryHasAllowedDifferences) {
    ORVANE_LOG_INFO(
        catalogueLog(),
        "Asset load result for %{public}@: %ld (ZVQueryHasAllowedDifferences). Found match %{public}@ within allowed differences %{public}@ (actual differences were %{public}@)",
        wanted, result, describeFound(found), allowed, wanted->diffFromAsset(found));
  } else if (result == ZVQuerySuccessful) {
    ORVANE_LOG_INFO(catalogueLog(),
                    "Asset load result for %{public}@: %ld (ZVQuerySuccessful). Found %{public}@.",
                    wanted, result, describeFound(found));
  } else {
    ORVANE_LOG_INFO(catalogueLog(), "Asset load result for %{public}@: %ld (%{public}@)", wanted,
                    result, stringForZVQueryResult(result));
  }
}

}  // namespace

Ref<ZVAsset> ZVAsset::loadSync(const Ref<ZVAbsoluteAssetId>& absoluteId, Ref<Error>* error) {
  return loadSync(absoluteId, nullptr, std::nullopt, error);
}

Ref<ZVAsset> ZVAsset::loadSync(const Ref<ZVAbsoluteAssetId>& absoluteId,
                               const OptionalString& purpose, Ref<Error>* error) {
  return loadSync(absoluteId, nullptr, purpose, error);
}

Ref<ZVAsset> ZVAsset::loadSync(const Ref<ZVAbsoluteAssetId>& absoluteId,
                               const Ref<ZVAssetDiff>& allowedDifferences, Ref<Error>* error) {
  return loadSync(absoluteId, allowedDifferences, std::nullopt, error);
}

Ref<ZVAsset> ZVAsset::loadSync(const Ref<ZVAbsoluteAssetId>& absoluteId,
                               const Ref<ZVAssetDiff>& allowedDifferences,
                               const OptionalString& purpose, Ref<Error>* error) {
  if (!absoluteId) {
    ORVANE_LOG_INFO(catalogueLog(), "Asset load failed due to nil or invalid type");
    setOut(error, ZVError(kQueryErrorDomain, ZVQueryParamsEncodeFailure,
                          "Asset load failed due to the absoluteId being nil or the wrong type"));
    return nullptr;
  }

  const Ref<ZVAssetDiff> allowed =
      allowedDifferences ? allowedDifferences : ZVAssetDiff::defaultAllowedDifferences();
  Dictionary request = makeRequest(ZV_LOAD_ASSET_BY_ID,
                                   {{"AssetType", absoluteId->assetType}, {"Purpose", purpose}});
  addObjectToMessage(absoluteId->encodeAsPlist(), &request, "loadAssetIdLength", "loadAssetId");
  addObjectToMessage(allowed->encodeAsPlist(), &request, "allowedDifferencesLength",
                     "allowedDifferences");

  const auto [result, reply] =
      sendSync(std::move(request), "+[ZVAsset loadSync:allowingDifferences:withPurpose:error:]",
               ZVQueryVyxError);
  if (result == ZVQueryVyxError) {
    ORVANE_LOG_INFO(catalogueLog(), "Asset load failed due to VYX");
    setOut(error, ZVError(kQueryErrorDomain, result, "Asset load failed due to an VYX error"));
    return nullptr;
  }
  Ref<ZVAsset> asset = getLoadResultFromMessage(reply);
  logLoadResult(result, absoluteId, allowed, asset);
  return asset;
}

Ref<ZVAsset> ZVAsset::getLoadResultFromMessage(const Value& reply) {
  const auto catalog = kLoadedCatalog.readFrom(reply);
  const Array* assets = catalog ? assetsIn(*catalog) : nullptr;
  const Dictionary* first = assets != nullptr ? (*assets)[0].dictionary() : nullptr;
  return first != nullptr ? initWithAttributes(*first) : nullptr;
}

}  // namespace orvane
