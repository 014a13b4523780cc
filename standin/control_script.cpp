/*
 * Builds control reports from the two other scripts and from counters of its own. The request's
 * name picks one report, which becomes the single entry of the answer. count() and statistics()
 * share the counters under one mutex, while the lock summaries and the overview of the sets read
 * the other scripts without taking it.
 */
#include "standin/control_script.h"

#include "autoasset/control/operations.h"
#include "orvane/autoasset/control/set_overview.h"
#include "orvane/autoasset/records/info_control.h"
#include "orvane/autoasset/sets/info_control.h"

namespace orvane::standin {

Answer ControlScript::answer(const BrindleExchange& exchange) const {
  const auto limits = exchange.payload<ZVAutoAssetInfoControl>("control");
  const auto setLimits = exchange.payload<ZVAutoAssetSetInfoControl>("setControl");
  const std::string& name = exchange.name();

  if (name == control::kControlStatistics.request) {
    return {{{"controlStatistics", statistics()}}};
  }
  // A request that lacks the record its report needs fails the test here and ends at notServed(),
  // just as an unknown name does.
  if (name == control::kLockedAssetSummary.request && limits) {
    return {{{"lockSummary", assets_.locks().summary(limits->limitedToAssetTypes())}}};
  }
  if (name == control::kLockedAssetSetSummary.request && setLimits) {
    return {{{"setLockSummary", sets_.locks().summary(setLimits->limitedToSetIdentifiers())}}};
  }
  if (name == control::kAssetSetsOverview.request && setLimits) {
    return {{{"setOverview", overview(setLimits->limitedToClientDomains(),
                                      setLimits->limitedToSetIdentifiers())}}};
  }
  return notServed(name);
}

void ControlScript::count(const std::string& request, const Answer& answer) {
  const std::lock_guard lock(mutex_);
  // Each request raises the total and exactly one of the two outcomes, all under one lock.
  counters_->totalClientRequests->incrementForClientRequestMessage(request);
  (answer.error ? counters_->totalClientRepliesFailure : counters_->totalClientRepliesSuccess)
      ->incrementForClientRequestMessage(request);
}

Array ControlScript::overview(const NameFilter& clientDomains,
                              const NameFilter& setIdentifiers) const {
  Array overviews;
  for (const Ref<ZVAutoAssetSetStatus>& status : sets_.statuses()) {
    // Both filters must admit a set. An absent filter admits every name, but an empty list admits
    // none: domains {"a"} with no set filter lists all sets of "a".
    if (admits(clientDomains, status->clientDomainName()) &&
        admits(setIdentifiers, status->assetSetIdentifier())) {
      overviews.append(ZVAutoAssetSetOverview::initWithDomainName({
          .clientDomainName = status->clientDomainName(),
          .assetSetIdentifier = status->assetSetIdentifier(),
          .configuredAssetEntries = status->configuredAssetEntries,
          .latestDownloadedAtomicInstance = status->latestDownloadedAtomicInstance,
          .downloadedAtomicInstances = status->atomicInstancesDownloaded,
      }));
    }
  }
  return overviews;
}

Ref<ZVAutoAssetControlStatistics> ControlScript::statistics() const {
  // Asked for before mutex_ is taken, so that this lock is not held while the other script works.
  const auto downloaded = assets_.totalDownloaded();
  const std::lock_guard lock(mutex_);
  auto statistics = counters_->copy();
  // The download total goes into the copy alone; counters_ does not keep it.
  statistics->totalDownloaded = downloaded;
  return statistics;
}

}  // namespace orvane::standin
