#include "orvane/catalogue/firstgen/query.h"

#include "catalogue/firstgen/errors.h"
#include "catalogue/support/errors.h"
#include "catalogue/support/results.h"
#include "orvane/catalogue/firstgen/constants.h"
#include "orvane/platform/queue/queue.h"
#include "platform/queue/group.h"

namespace orvane {
namespace {

/// The error of the download, if it fails in time. One that ends later has only its own copies of
/// the group and the cell to write to.
Ref<Error> downloadCatalog(const OptionalString& assetType, std::chrono::duration<double> timeout) {
  const auto options = ZVDownloadOptions::init();
  options->discretionary = false;

  const Group download;
  const auto failure = std::make_shared<Ref<Error>>();
  download.enter();
  ZVAsset::startCatalogDownload(
      assetType, options,
      [download, failure](ZVDownloadResult /*result*/, const Ref<Error>& error) {
        *failure = error;
        download.leave();
      });
  return download.wait(timeout) ? *failure : nullptr;
}

YXAssetQuery::Results wrap(const std::optional<std::vector<Ref<ZVAsset>>>& assets) {
  YXAssetQuery::Results wrapped;
  if (assets) {
    wrapped.emplace().reserve(assets->size());
    for (const Ref<ZVAsset>& asset : *assets) {
      wrapped->push_back(YXAsset::initWithZVAsset(asset));
    }
  }
  return wrapped;
}

}  // namespace

Ref<YXAssetQuery> YXAssetQuery::initWithAssetType(OptionalString assetType,
                                                  OptionalString sessionIdentifier) {
  Ref<YXAssetQuery> query(new YXAssetQuery);
  query->zvQuery = ZVAssetQuery::initWithType(assetType);
  query->zvQuery->doNotBlockOnNetworkStatus = true;
  query->zvQuery->returnTypes(ZVUnionOfCatalogInstalled);
  query->assetType = std::move(assetType);
  query->sessionIdentifier = std::move(sessionIdentifier);
  return query;
}

Ref<Predicate> YXAssetQuery::queryPredicateForProperties(const Dictionary& properties) {
  std::vector<Ref<Predicate>> terms;
  terms.reserve(properties.size());
  for (const auto& [key, value] : properties) {
    terms.push_back(Predicate::comparison(key.description(), value));
  }
  return Predicate::conjunction(std::move(terms));
}

YXAssetQuery::Results YXAssetQuery::results() const {
  const std::lock_guard lock(resultsMutex_);
  return results_;
}

// The old results hold the client's progress handlers, so they are let go outside the lock.
void YXAssetQuery::setResults(Results results) {
  const std::lock_guard lock(resultsMutex_);
  results_.swap(results);
}

YXAssetQuery::Results YXAssetQuery::runQueryAndReturnError(Ref<Error>* error) {
  Ref<Error> downloadError;
  if (!queriesLocalAssetInformationOnly) {
    downloadError = downloadCatalog(assetType, std::chrono::duration<double>(networkTimeout));
  }

  const Ref<ZVAssetQuery> query = zvQuery ? zvQuery : ZVAssetQuery::initWithType(std::nullopt);
  std::unique_lock queryLock(queryMutex_);
  const ZVQueryResult result = query->queryMetaDataSync();
  Results found = wrap(query->results());
  queryLock.unlock();

  Ref<Error> failure;
  if (!found && isQueryResultFailure(result)) {
    failure = ZVErrorWithUnderlying(kQueryErrorDomain, result, downloadError, "%@",
                                    errorStringForZVQueryResult(result));
  }
  setOut(error, _YXErrorForZVError(failure));
  setResults(found);
  return found;
}

Dictionary YXAssetQuery::runQueryForInfoReturnError(Ref<Error>* error) {
  return {{YXQueryAssets, runQueryAndReturnError(error)}};
}

void YXAssetQuery::startQuery(Completion completion) {
  Queue::concurrent()->async([self = shared_from_this(), completion = std::move(completion)] {
    Ref<Error> error;
    const Results found = self->runQueryAndReturnError(&error);
    if (completion) {
      completion(found, error);
    }
  });
}

}  // namespace orvane
