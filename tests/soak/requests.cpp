// The errands that go to the service.

#include <algorithm>

#include "orvane/orvane.h"
#include "tests/soak/errands.h"

namespace orvane::soak {
namespace {

using standin::FixtureAsset;

constexpr std::string_view kChannelPrefix = "channel-";

FixtureAsset anyAsset(Worker& worker) { return fixtureAsset(worker.dice.below(kAssetCount)); }

bool names(const Ref<ZVAutoAssetSelector>& selector, const FixtureAsset& asset) {
  return selector && selector->assetSpecifier() == asset.specifier &&
         selector->assetVersion == asset.version;
}

/// A lock that the service was said to hold, under a reason that no other has.
struct Claim {
  explicit Claim(Worker& worker) : reason(std::to_string(worker.dice.next())) {}

  /// Only the service's death excuses it from knowing the lock.
  void settle(Call& call, const Ref<Error>& error) const {
    if (!call.end(!error) && error->code() == ZVAutoAssetErrorNotCurrentlyLocked) {
      call.expect(killCount != killsBefore, "the service to hold the lock that was reported");
    }
  }

  std::string reason;
  std::uint64_t killsBefore = killCount;
};

void download(Worker& worker, const Ref<ZVAsset>& asset, std::int64_t size) {
  const auto options = ZVDownloadOptions::init();
  options->discretionary = false;
  asset->attachProgressCallBack([size](const Ref<ZVProgressNotification>& progress) {
    if (progress->totalExpected != size) {
      fail("a download was told of another's progress");
    }
  });
  asset->startDownload(options, [call = worker.ledger.open(Client::kCatalogue, "startDownload")](
                                    ZVDownloadResult result) {
    if (call->end(result != ZVDownloadVyxError)) {
      call->expect(result == ZVDownloadSuccessful || result == ZVDownloadAssetAlreadyInstalled,
                   "the asset to be installed");
    }
  });
}

Ref<ZVAutoAsset> handleOn(Worker& worker, const FixtureAsset& asset) {
  return ZVAutoAsset::initForClientName(
      "soak", ZVAutoAssetSelector::initForAssetType(kAssetType, asset.specifier),
      worker.anyQueue());
}

/// A set holds the one asset of the same index.
Ref<ZVAutoAssetSet> handleOnSet(Worker& worker, std::size_t index) {
  return ZVAutoAssetSet::initUsingClientDomain({
      .clientDomainName = kServedDomain,
      .autoAssetSetClientName = "soak",
      .assetSetIdentifier = setName(index),
      .autoAssetEntries = std::vector{ZVAutoAssetSetEntry::initForAssetType(
          kAssetType, fixtureAsset(index).specifier)},
      .completionDispatchQueue = worker.anyQueue(),
  });
}

}  // namespace

void queryCatalogue(Worker& worker) {
  const std::string specifier = anyAsset(worker).specifier;
  const auto query = ZVAssetQuery::initWithType(kAssetType);
  query->addKeyValuePair("AssetSpecifier", specifier);
  const auto check =
      [=, call = worker.ledger.open(Client::kCatalogue, "queryMetaData")](ZVQueryResult result) {
        if (call->end(!ZVIsQueryResultFailure(result))) {
          const auto& found = query->results();
          call->expect(found && found->size() == 1 &&
                           found->front()->assetProperty("AssetSpecifier").text() == specifier,
                       "the one asset that passes the filter");
        }
      };
  if (worker.dice.oneIn(2)) {
    check(query->queryMetaDataSync());
  } else {
    query->queryMetaData(check);
  }
}

void useCatalogueAsset(Worker& worker) {
  const FixtureAsset fixture = anyAsset(worker);
  const Dictionary attributes = fixture.attributes();
  const std::string assetId = ZVGetAssetIdFromDict(kAssetType, attributes).value();
  const auto asset = ZVAsset::initWithAttributes({
      {"AssetProperties", attributes},
      {"AssetAddedProperties", Dictionary{{"AssetType", kAssetType}, {"AssetId", assetId}}},
  });
  const auto open = [&](const char* name) { return worker.ledger.open(Client::kCatalogue, name); };

  switch (worker.dice.below(5)) {
    case 0:
      download(worker, asset, fixture.size());
      break;
    case 1:
      asset->purge([call = open("purge")](auto result) { call->end(result != ZVPurgeFailed); });
      break;
    case 2:
      asset->cancelDownload([call = open("cancelDownload")](ZVCancelDownloadResult result) {
        if (call->end(result != ZVCancelFailed)) {
          call->expect(result == ZVCancelWasNotDownloading, "nothing to cancel");
        }
      });
      break;
    case 3:
      if (const auto call = open("refreshState"); call->end(asset->refreshState())) {
        call->expect(asset->wasInCatalog(), "a state of the catalogue");
      }
      break;
    default:
      const auto call = open("getLocalFilePath");
      if (const OptionalString path = asset->getLocalFilePath(); call->end(path.has_value())) {
        call->expect(path->find(assetId) != std::string::npos, "the asset's own folder");
      }
  }
}

void askAssetStatus(Worker& worker) {
  const FixtureAsset asset = anyAsset(worker);
  const auto handle = handleOn(worker, asset);
  const auto check = [asset, call = worker.ledger.open(Client::kAsset, "currentStatus")](
                         const Ref<ZVAutoAssetStatus>& status, const Ref<Error>& error) {
    if (call->end(!error)) {
      call->expect(status && names(status->assetSelector, asset), "the asset's own status");
    }
  };
  if (worker.dice.oneIn(2)) {
    Ref<Error> error;
    const auto status = handle->currentStatusSync(&error);
    check(status, error);
  } else {
    handle->currentStatus(check);
  }
}

void lockAsset(Worker& worker) {
  const FixtureAsset asset = anyAsset(worker);
  const auto handle = handleOn(worker, asset);
  const Claim claim(worker);
  const auto progress = [asset](const Ref<ZVAutoAssetStatus>& status, const Ref<Error>&) {
    if (!names(status->assetSelector, asset)) {
      fail("an asset's lock was told of another's progress");
    }
  };
  const auto use = [=, &ledger = worker.ledger, endsBlocking = worker.dice.oneIn(2),
                    call = worker.ledger.open(Client::kAsset, "lockContent")](
                       const Ref<ZVAutoAssetSelector>& selector, bool isLocked,
                       const std::optional<Url>& content, const Ref<ZVAutoAssetStatus>& /*newer*/,
                       const Ref<Error>& error) {
    call->expect(isLocked == !error && handle->locksOfContent() == (isLocked ? 1 : 0),
                 "either a lock or an error");
    if (!call->end(isLocked)) {
      return;
    }
    call->expect(content && names(selector, asset) && handle->contentLockedReason() == claim.reason,
                 "the lock that was asked for");
    const auto ending = ledger.open(Client::kAsset, "endLockUsage");
    if (endsBlocking) {
      claim.settle(*ending, handle->endLockUsageSync(claim.reason));
    } else {
      handle->endLockUsage(claim.reason,
                           [=](auto, const auto& failure) { claim.settle(*ending, failure); });
    }
  };

  if (worker.dice.oneIn(2)) {
    Ref<ZVAutoAssetSelector> selector;
    Ref<Error> error;
    const auto content =
        handle->lockContentSync(claim.reason, kWaitDefault, &selector, nullptr, &error, progress);
    use(selector, content.has_value(), content, nullptr, error);
  } else {
    handle->lockContent(claim.reason, kWaitDefault, progress, use);
  }
}

void askSetStatus(Worker& worker) {
  const auto set = handleOnSet(worker, worker.dice.below(kServedSetCount));
  const auto check = [set, call = worker.ledger.open(Client::kSet, "currentSetStatus")](
                         const Ref<ZVAutoAssetSetStatus>& status, const Ref<Error>& error) {
    if (call->end(!error)) {
      call->expect(status && status->assetSetIdentifier() == set->assetSetIdentifier,
                   "the set's own status");
    }
  };
  if (worker.dice.oneIn(2)) {
    Ref<Error> error;
    const auto status = set->currentSetStatusSync(&error);
    check(status, error);
  } else {
    set->currentSetStatus(check);
  }
}

void lockSet(Worker& worker) {
  const std::size_t index = worker.dice.below(kServedSetCount);
  const auto set = handleOnSet(worker, index);
  const Claim claim(worker);
  const auto progress = [index](const Ref<ZVAutoAssetSetStatus>& status, const Ref<Error>&) {
    if (status->assetSetIdentifier() != setName(index)) {
      fail("a set's lock was told of another's progress");
    }
  };
  const auto use = [=, &ledger = worker.ledger, endsBlocking = worker.dice.oneIn(2),
                    call = worker.ledger.open(Client::kSet, "lockAtomic")](
                       const OptionalString& instance, const ZVAutoAssetSetAtomicEntries& entries,
                       const Ref<Error>& error) {
    call->expect(instance.has_value() == !error, "either a lock or an error");
    if (!call->end(!error)) {
      return;
    }
    call->expect(entries && entries->size() == 1 &&
                     names(entries->front()->fullAssetSelector(), fixtureAsset(index)),
                 "the set's own entries");
    const auto ending = ledger.open(Client::kSet, "endAtomicLock");
    if (endsBlocking) {
      claim.settle(*ending, set->endAtomicLockSync(claim.reason, instance));
    } else {
      set->endAtomicLock(claim.reason, instance,
                         [=](auto, const auto& failure) { claim.settle(*ending, failure); });
    }
  };

  if (worker.dice.oneIn(2)) {
    ZVAutoAssetSetAtomicEntries entries;
    Ref<Error> error;
    const OptionalString instance =
        set->lockAtomicSync(claim.reason, std::nullopt, kWaitDefault, &entries, &error, progress);
    use(instance, entries, error);
  } else {
    set->lockAtomic(claim.reason, std::nullopt, kWaitDefault, progress, use);
  }
}

void askControl(Worker& worker) {
  Ref<Error> error;
  if (worker.dice.oneIn(4)) {
    const auto call = worker.ledger.open(Client::kControl, "controlStatistics");
    const auto statistics = ZVAutoAssetControl::controlStatistics(false, &error);
    call->expect(call->end(!error) == (statistics != nullptr), "either statistics or an error");
    return;
  }

  const std::string name = setName(worker.dice.below(kServedSetCount));
  const auto isNamed = [&](const Value& element) {
    const auto overview = element.object<ZVAutoAssetSetOverview>();
    return overview && overview->assetSetIdentifier == name;
  };
  const auto call = worker.ledger.open(Client::kControl, "assetSetsOverview");
  const auto sets =
      ZVAutoAssetSetControl::assetSetsOverview(std::nullopt, std::vector{name}, &error);
  if (call->end(!error)) {
    call->expect(sets && std::ranges::all_of(*sets, isNamed), "only the set that was named");
  }
}

void usePushChannel(Worker& worker) {
  // A controller of its own goes, with its connection, while its calls are in flight.
  const auto controller = worker.dice.oneIn(16) ? ZVPushNotificationController::init()
                                                : ZVPushNotificationController::sharedInstance();
  const std::string channel = formatText("%@%d", kChannelPrefix, worker.index);
  // A subscription has no result. It has succeeded when the list shows it.
  const auto check = [channel, subscription = worker.ledger.open(Client::kPush, "subscribe"),
                      call = worker.ledger.open(Client::kPush, "subscribedChannelIDs")](
                         const ZVPushNotificationController::List& list) {
    if (call->end(list.has_value())) {
      subscription->end(std::ranges::find(*list, channel) != list->end());
      for (const std::string& listed : *list) {
        call->expect(listed.starts_with(kChannelPrefix), "only channels that were subscribed to");
      }
    }
  };
  if (worker.dice.oneIn(2)) {
    controller->subscribeToChannelWithIdentifier(channel);
    check(controller->subscribedChannelIDs());
  } else {
    controller->asyncSubscribeToChannelWithIdentifier(channel);
    controller->subscribedChannelIDsWithCompletion(check);
  }
}

}  // namespace orvane::soak
