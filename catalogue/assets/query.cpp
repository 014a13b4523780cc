#include "orvane/catalogue/assets/query.h"

#include <cstdlib>

#include "catalogue/assets/completion.h"
#include "catalogue/assets/reply.h"
#include "catalogue/channel/send.h"
#include "catalogue/support/errors.h"
#include "catalogue/support/log.h"
#include "catalogue/support/results.h"
#include "orvane/platform/archive/archive.h"

namespace orvane {
namespace {

constexpr std::int64_t kFilterAdded = 0;
constexpr std::int64_t kFilterRefused = 1;

const ClassList& queryDecodeClasses() {
  return classes<Data, Date, std::string, Number, Array, Dictionary, Set>();
}

constexpr ArchivedDictionary kQueriedCatalog{
    .key = kCatalogKey,
    .allowed = propertyListClasses,
    .missingRecord = "rawData is null skipping",
    .damagedRecord = Format<1>("Unable to initialize keyed unarchiver, error: %{public}@"),
    .noRootRecord = "allData is nil, skipping",
    .notADictionaryRecord = "allData is not a dictionary, skipping",
};

constexpr ArchivedDictionary kInstalledIds{
    .key = "QueryAssetIdsResponse",
    .allowed = queryDecodeClasses,
    .missingRecord = "queryInstalledAssetIds rawData is null skipping",
    .noRootRecord = "queryInstalledAssetIds allData is null skipping",
    .notADictionaryRecord = "queryInstalledAssetIds allData is not a dictionary skipping",
};

/// What both forms of the query send, but for the filters.
Dictionary makeQueryRequest(const Value& assetType, const ZVAssetQuery& query) {
  return makeRequest(ZV_QUERY_ASSET_TYPE,
                     {
                         {"AssetType", assetType},
                         {"Purpose", query.purpose},
                         {"returnAssetTypes", static_cast<std::uint64_t>(query.returnTypes())},
                         {"doNotBlockBeforeFirstUnlock", query.doNotBlockBeforeFirstUnlock},
                     });
}

bool addQueryParams(const ZVAssetQuery& query, Dictionary& request, Format<1> failureRecord) {
  Ref<Error> error;
  const auto params = archive(query.queryParams(), &error);
  if (!params) {
    ORVANE_LOG_INFO(catalogueLog(), failureRecord, error);
    return false;
  }
  request.set("QueryParams", *params);
  return true;
}

}  // namespace

void _ZVsendQueryMetaData(const Value& assetType, const Ref<ZVAssetQuery>& query,
                          ZVReplyHandler completion) {
  const Ref<ZVAssetQuery> settings = query ? query : ZVAssetQuery::initWithType(std::nullopt);
  Dictionary request = makeQueryRequest(assetType, *settings);
  const bool hasParams =
      addQueryParams(*settings, request, "could not encode query params: %{public}@");
  if (!assetType.isString()) {
    sendSyntheticReply(ZVQueryNilAssetType, std::move(request), std::move(completion));
  } else if (!hasParams) {
    sendSyntheticReply(ZVQueryParamsEncodeFailure, std::move(request), std::move(completion));
  } else {
    sendAsync(std::move(request), std::move(completion));
  }
}

Ref<ZVAssetQuery> ZVAssetQuery::initWithType(OptionalString assetType, OptionalString purpose) {
  Ref<ZVAssetQuery> query(new ZVAssetQuery(std::move(assetType)));
  query->purpose = std::move(purpose);
  return query;
}

std::int64_t ZVAssetQuery::addKeyValuePair(const Value& key, const Value& value) {
  return value.isString() ? addKeyValueArray(key, Array{value}) : kFilterRefused;
}

std::int64_t ZVAssetQuery::addKeyValueNull(const Value& key) {
  return addKeyValueArray(key, Array{Null()});
}

std::int64_t ZVAssetQuery::addKeyValueArray(const Value& key, const Value& values) {
  if (!key.isString() || values.array() == nullptr) {
    return kFilterRefused;
  }
  for (const Value& value : *values.array()) {
    if (!value.isString() && value.kind() != Value::Kind::kNull) {
      ORVANE_LOG_INFO(catalogueLog(), "Skipping due to bad value in array");
      return kFilterRefused;
    }
  }
  queryParams_.append(Dictionary{{"queryKey", key}, {"queryValue", values}});
  return kFilterAdded;
}

ZVQueryResult ZVAssetQuery::queryMetaDataSync() {
  isDone_ = false;
  const ZVQueryResult result = runSynchronously();
  resultCode_ = result;
  isDone_ = true;
  return result;
}

ZVQueryResult ZVAssetQuery::runSynchronously() {
  if (!assetType_) {
    return ZVQueryNilAssetType;
  }
  Dictionary request = makeQueryRequest(assetType_, *this);
  if (!addQueryParams(*this, request,
                      "Discarding params as they could not be encoded: %{public}@")) {
    return ZVQueryParamsEncodeFailure;
  }
  if (purpose) {
    ORVANE_LOG_INFO(catalogueLog(), "Querying with purpose: %{public}@", purpose);
  }
  request.set("doNotBlockOnNetworkStatus", doNotBlockOnNetworkStatus);

  auto [result, reply] = sendSync(std::move(request), "queryMetaDataSync", ZVQueryVyxError);
  getResultsFromMessage(std::move(reply));
  return result;
}

void ZVAssetQuery::queryMetaData(Completion completion) {
  queryMetaDataWithError(droppingError(std::move(completion)));
}

void ZVAssetQuery::queryMetaDataWithError(CompletionWithError completion) {
  isDone_ = false;
  auto handleReply = [self = shared_from_this(),
                      completion = std::move(completion)](const Value& reply) {
    const ZVQueryResult result = resultOf(reply, ZVQueryVyxError);
    const Ref<Error> error = errorForQueryResult(result);
    if (!error) {
      self->getResultsFromMessage(reply);
    }
    self->isDone_ = true;
    if (completion) {
      completion(result, isVyxError(reply) ? errorDueToVyx(error) : error);
    }
  };
  _ZVsendQueryMetaData(assetType_, shared_from_this(), std::move(handleReply));
}

void ZVAssetQuery::getResultsFromMessage(Value reply) {
  resultCode_ = resultOf(reply, ZVQuerySuccessful);
  results_.reset();
  ORVANE_LOG_INFO(catalogueLog(), "Got the query meta data reply for: %{public}@, response: %ld",
                  assetType_, resultCode_);

  std::vector<Ref<ZVAsset>> assets;
  const auto takeMember = [&](const Value& member) {
    if (const Dictionary* found = member.dictionary()) {
      assets.push_back(
          ZVAsset::initFollowing(*found, assets.empty() ? nullptr : assets.back().get()));
    }
  };
  const ElementSink sink{kAssetsKey, takeMember};
  const auto catalog = kQueriedCatalog.readFrom(reply, &sink);
  // The reply may hold the whole frame, which is as large as the catalogue: the identifiers are
  // made after it is gone, so that they do not add to the most memory that a query takes.
  reply = Value();
  if (!catalog) {
    return;
  }

  if (const Value& meta = (*catalog)["metaToFrameWork"]; meta.isPresent()) {
    lastFetchDate_ = copyOf(meta["lastTimeChecked"].date());
    postedDate_ = copyOf(meta["postedDate"].date());
  }
  if ((*catalog)["catalogInfoToFrameWork"]["isLiveServer"].boolValue()) {
    isLiveServer_ = true;
  }

  if (assetsIn(*catalog) != nullptr) {
    std::vector<Value> ids;
    ids.reserve(assets.size());
    for (const Ref<ZVAsset>& asset : assets) {
      ids.emplace_back(asset->assetId());
    }
    results_ = std::move(assets);
    assetIds_ = Set(std::move(ids));
  }
}

ZVQueryResult ZVAssetQuery::queryInstalledAssetIds() {
  if (!assetType_) {
    ORVANE_LOG_INFO(catalogueLog(), "queryInstalledAssetIds failure due to nil asset type");
    return ZVQueryNilAssetType;
  }
  const auto [result, reply] =
      sendSync(makeRequest(ZV_QUERY_INSTALLED_IDS, {{"AssetType", assetType_}}),
               "-[ZVAssetQuery queryInstalledAssetIds]", ZVQueryVyxError);
  if (isQueryResultFailure(result)) {
    ORVANE_LOG_INFO(catalogueLog(), "queryInstalledAssetIds failure server side: %ld",
                    ZVQueryFailed);
    return ZVQueryFailed;
  }
  const auto installed = kInstalledIds.readFrom(reply);
  if (!installed) {
    return ZVQueryFailed;
  }
  assetIds_ = copyOf((*installed)["QueryAssetIds"].set());
  return ZVQuerySuccessful;
}

bool ZVAssetQuery::isCatalogFetchedWithinThePastFewDays(std::int32_t days) const {
  const auto age = lastFetchDate_ ? lastFetchDate_->wholeDaysUntil(Date::now()) : std::nullopt;
  return age && std::abs(*age) < days;
}

std::string ZVAssetQuery::description() const {
  const Set ids = assetIds_.value_or(Set());
  return formatText("query returnTypes: %ld (%@) result: %ld (%@) count: %ld (%@%@)", returnTypes_,
                    stringForZVQueryReturnTypes(returnTypes_), resultCode_,
                    stringForZVQueryResult(resultCode_), results_ ? results_->size() : 0,
                    ids.empty() ? Value("") : *ids.begin(), ids.size() > 1 ? "..." : "");
}

}  // namespace orvane
