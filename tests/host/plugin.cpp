#include "tests/host/plugin.h"

#include <cstdio>
#include <functional>
#include <mutex>
#include <stdexcept>

#include "orvane/orvane.h"
#include "tests/support/inbox.h"

namespace orvane::test {
namespace {

constexpr const char* kAssetType = "com.torvex.Orvane.Greetings";
constexpr const char* kReason = "testing";

Ref<ZVAssetQuery> makeQuery() { return ZVAssetQuery::initWithType(kAssetType); }

Ref<ZVAutoAsset> makeAsset() {
  return ZVAutoAsset::initForClientName("host",
                                        ZVAutoAssetSelector::initForAssetType(kAssetType, "en"));
}

Ref<ZVAutoAssetSet> makeSet(const char* name = "set") {
  return ZVAutoAssetSet::initUsingClientDomain({
      .clientDomainName = "domain",
      .assetSetIdentifier = name,
      .autoAssetEntries = std::vector{ZVAutoAssetSetEntry::initForAssetType(kAssetType, "fr")},
  });
}

Ref<ZVAutoAssetSet> makeLocker() {
  return ZVAutoAssetSet::initLockerUsingClientDomain("domain", "set");
}

ZVPushNotificationController& push() { return *ZVPushNotificationController::sharedInstance(); }

void startRequests() {
  makeQuery()->queryMetaData(nullptr);
  makeAsset()->currentStatus(nullptr);
  makeSet()->currentSetStatus(nullptr);
  push().subscribedChannelIDsWithCompletion(nullptr);
}

bool blockingRequestsSucceed() {
  return makeQuery()->queryMetaDataSync() == ZVQuerySuccessful &&
         makeAsset()->currentStatusSync() && makeSet()->currentSetStatusSync() &&
         makeLocker()->lockAtomicSync(kReason, std::nullopt) &&
         ZVAutoAssetControl::controlStatistics(false) &&
         ZVAutoAssetSetControl::assetSetsOverview() && push().subscribedChannelIDs();
}

constexpr int kOutcomesPerCallback = 6;

void makeEveryRequest(const Inbox<bool>& outcomes) {
  const auto noteStatus = [=](const auto& status, auto) { outcomes.put(status != nullptr); };
  makeQuery()->queryMetaData([=](auto result) { outcomes.put(result == ZVQuerySuccessful); });
  makeAsset()->currentStatus(noteStatus);
  makeSet()->currentSetStatus(noteStatus);
  makeLocker()->lockAtomic(kReason, std::nullopt, noteStatus);
  push().subscribedChannelIDsWithCompletion([=](auto list) { outcomes.put(list.has_value()); });
  // Last, so that the completions above queue up behind the callback that is blocked here.
  outcomes.put(blockingRequestsSucceed());
}

/// `start` is given a callback of any signature, whose first run makes the requests.
void nestIn(const char* place, const auto& start) {
  std::fprintf(stderr, "making requests from %s\n", place);
  const Inbox<bool> outcomes;
  start([outcomes, once = std::make_shared<std::once_flag>()](const auto&...) {
    std::call_once(*once, makeEveryRequest, outcomes);
  });
  for (int count = 0; count < kOutcomesPerCallback; ++count) {
    if (!outcomes.take()) {
      throw std::runtime_error("a request failed");
    }
  }
}

void nestRequests() {
  makeSet()->lockAtomicSync(kReason, std::nullopt, kWaitDefault);
  const auto query = makeQuery();

  nestIn("a query's completion", [&](auto nest) { query->queryMetaData(nest); });
  nestIn("a download's progress", [&](auto nest) {
    const Ref<ZVAsset> asset = query->results().value().at(0);
    asset->attachProgressCallBack(nest);
    asset->startDownload(nullptr);
  });
  nestIn("an asset's completion", [](auto nest) { makeAsset()->currentStatus(nest); });
  nestIn("an asset's progress", [](auto nest) {
    makeAsset()->lockContentSync(kReason, kWaitDefault, nullptr, nullptr, nullptr, nest);
  });
  nestIn("a set's completion", [](auto nest) { makeSet()->currentSetStatus(nest); });
  nestIn("a set's progress", [](auto nest) {
    makeSet("new")->lockAtomic(kReason, std::nullopt, kWaitDefault,
                               ZVAutoAssetSet::ProgressCallback(nest), nullptr);
  });
  nestIn("a locker's completion",
         [](auto nest) { makeLocker()->lockAtomic(kReason, std::nullopt, nest); });
  nestIn("a push completion", [](auto nest) { push().subscribedChannelIDsWithCompletion(nest); });
}

}  // namespace

const Plugin kPlugin{
    .startRequests = startRequests,
    .nestRequests = nestRequests,
    .controlStatistics = ZVAutoAssetControl::controlStatistics,
    .assetSetDescriptorInfo = ZVAutoAssetSetControl::assetSetDescriptorInfo,
};

}  // namespace orvane::test
