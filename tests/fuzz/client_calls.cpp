#include "tests/fuzz/client_calls.h"

#include <future>
#include <mutex>
#include <string>

#include "autoasset/records/stage_groups.h"
#include "orvane/orvane.h"
#include "standin/fixture_services.h"

namespace orvane::fuzz {
namespace {

// Locking and unlocking pass this same reason, so the end of a lock names what its start named.
constexpr const char* kReason = "fuzz";
constexpr const char* kClient = "fuzz";
constexpr const char* kDomain = "domain";
constexpr const char* kSet = "set";
// A fixed name, not one that lockAtomicSync() returned, so the entries that pass it do not depend
// on "set lock" having run.
constexpr const char* kInstance = "instance";

// Asks for the same type and "en" as the first of entries(), so "set map" selects something that
// its set does list.
Ref<ZVAutoAssetSelector> selector() {
  return ZVAutoAssetSelector::initForAssetType(standin::kGreetingsType, "en");
}

Ref<ZVAutoAsset> asset() { return ZVAutoAsset::initForClientName(kClient, selector()); }

ZVAutoAssetSetEntries entries() {
  return std::vector{ZVAutoAssetSetEntry::initForAssetType(standin::kGreetingsType, "en"),
                     ZVAutoAssetSetEntry::initForAssetType(standin::kGreetingsType, "fr")};
}

Ref<ZVAutoAssetSet> set() {
  return ZVAutoAssetSet::initUsingClientDomain({
      .clientDomainName = kDomain,
      .autoAssetSetClientName = kClient,
      .assetSetIdentifier = kSet,
      .autoAssetEntries = entries(),
  });
}

// An absent list and an empty one both come out as an empty Array; the difference is lost to the
// caller.
Array listOf(const ZVAutoAssetSetAtomicEntries& entries) {
  Array list;
  for (const auto& entry : entries.value_or(std::vector<Ref<ZVAutoAssetSetAtomicEntry>>())) {
    list.append(entry);
  }
  return list;
}

}  // namespace

const std::vector<ClientCall>& autoAssetCalls() {
  // Built once, at the first call, and deliberately never deleted: no destructor runs at exit, so
  // the reference stays valid until the process ends.
  static const auto& all = *new std::vector<ClientCall>{
      {"interest", [] { return Array{asset()->interestInContentSync(kReason)}; }},
      {"check",
       [] {
         std::optional<Dictionary> attributes;
         Ref<Error> error;
         const auto found = asset()->checkForNewerSync(kReason, kWaitDefault, &attributes, &error);
         return Array{found, attributes, error};
       }},
      {"available",
       [] {
         std::optional<Dictionary> attributes;
         Ref<Error> error;
         const auto found =
             asset()->determineIfAvailableSync(kReason, kWaitDefault, &attributes, &error);
         return Array{found, attributes, error};
       }},
      {"status",
       [] {
         Ref<Error> error;
         // The order inside the braces matters. A braced list is evaluated from left to right, so
         // `error` is read after the call has filled it; as arguments in parentheses the two could
         // be evaluated in either order.
         return Array{asset()->currentStatusSync(&error), error};
       }},
      {"lock",
       [] {
         Ref<ZVAutoAssetSelector> locked;
         Ref<ZVAutoAssetStatus> newer;
         Ref<Error> error;
         // One handle is kept for the whole entry, because the URL and the attributes are read
         // from the object that took the lock. Calling asset() again for them would ask another
         // handle.
         const auto handle = asset();
         const auto folder =
             handle->lockContentSync(kReason, kWaitDefault, &locked, &newer, &error);
         // Evaluated from left to right, so the handle is read while the lock is still held, and
         // endLockUsageSync() comes last.
         return Array{folder,
                      locked,
                      newer,
                      error,
                      handle->localContentURL(),
                      handle->assetAttributes(),
                      handle->endLockUsageSync(kReason)};
       }},
      {"map",
       [] {
         // No lock is taken first in this entry: whatever the service answers, content or error,
         // is the outcome.
         Ref<Error> error;
         return Array{asset()->mapLockedContentSync(kReason, &error), error};
       }},
      {"continue", [] { return Array{asset()->continueLockUsageSync(kReason)}; }},
      {"end", [] { return Array{asset()->endLockUsageSync(kReason)}; }},
      {"end all",
       [] {
         return Array{ZVAutoAsset::endAllPreviousLocksOfReasonSync(kReason, kClient, selector())};
       }},
      {"eliminate", [] { return Array{ZVAutoAsset::eliminateAllForSelectorSync(selector())}; }},
      {"stage groups",
       [] {
         std::optional<Dictionary> bytes;
         Ref<Error> error;
         const auto groups = ZVAutoAsset::stageDetermineGroupsAvailableForUpdateSync(
             Dictionary{{"OSVersion", "1.0"},
                        {"Build", "1"},
                        {"GroupNames", Array{kStageGroupRequired, kStageGroupOptional}}},
             &bytes, &error);
         return Array{groups, bytes, error};
       }},
      {"stage all",
       [] {
         // Starts at zero so that the Array holds a defined number even if the call returns
         // without writing it.
         std::uint64_t bytes = 0;
         Ref<Error> error;
         const auto all =
             ZVAutoAsset::stageDetermineAllAvailableForUpdateSync(Dictionary(), &bytes, &error);
         return Array{all, bytes, error};
       }},
      {"set need", [] { return Array{set()->needForAtomicSync(kReason)}; }},
      {"set alter",
       [] { return Array{set()->alterEntriesRepresentingAtomicSync(kReason, entries())}; }},
      {"set check",
       [] {
         ZVAutoAssetSetAtomicEntries found;
         Ref<Error> error;
         const auto instance =
             set()->checkAtomicSync(kReason, std::nullopt, kWaitDefault, &found, &error);
         return Array{instance, listOf(found), error};
       }},
      {"set lock",
       [] {
         ZVAutoAssetSetAtomicEntries locked;
         Ref<Error> error;
         const auto instance =
             set()->lockAtomicSync(kReason, std::nullopt, kWaitDefault, &locked, &error);
         return Array{instance, listOf(locked), error};
       }},
      {"set map",
       [] {
         Ref<ZVAutoAssetSelector> mapped;
         const auto error =
             set()->mapLockedAtomicEntrySync(kReason, kInstance, selector(), &mapped);
         return Array{mapped, error};
       }},
      {"set form",
       [] {
         Ref<Error> error;
         return Array{set()->formSubAtomicInstanceSync(kReason, kInstance, entries(), &error),
                      error};
       }},
      {"set continue", [] { return Array{set()->continueAtomicLockSync(kReason, kInstance)}; }},
      {"set end", [] { return Array{set()->endAtomicLockSync(kReason, kInstance)}; }},
      {"set status",
       [] {
         Ref<Error> error;
         return Array{set()->currentSetStatusSync(&error), error};
       }},
      {"set end locks",
       [] {
         // A static call, which has no set object to take its names from. It passes the same three
         // constants that set() is built with, and they must stay in step.
         return Array{
             ZVAutoAssetSet::endAtomicLocksSync(kReason, kDomain, kClient, kSet, std::nullopt, 1)};
       }},
      {"statistics",
       [] {
         Ref<Error> error;
         return Array{ZVAutoAssetControl::controlStatistics(false, &error), error};
       }},
      {"known",
       [] {
         Ref<Error> error;
         return Array{ZVAutoAssetControl::knownAssetSummary(false, &error), error};
       }},
      {"locked",
       [] {
         Ref<Error> error;
         return Array{ZVAutoAssetControl::lockedAssetSummary(false, &error), error};
       }},
      {"jobs",
       [] {
         Ref<Error> error;
         return Array{ZVAutoAssetControl::activeJobSummary(false, &error), error};
       }},
      {"unlock", [] { return Array{ZVAutoAssetControl::forceGlobalUnlock(selector())}; }},
      {"reclaim",
       [] {
         Ref<Error> error;
         return Array{ZVAutoAssetControl::simulatePurgewellReclaimSpace("/", 1, 1 << 20, &error),
                      error};
       }},
      {"set known",
       [] {
         Ref<Error> error;
         return Array{ZVAutoAssetSetControl::knownAssetSetSummary(false, &error), error};
       }},
      {"set jobs",
       [] {
         Ref<Error> error;
         return Array{ZVAutoAssetSetControl::activeSetJobSummary(false, &error), error};
       }},
  };
  return all;
}

const std::vector<ClientCall>& otherCalls() {
  static const auto& all = *new std::vector<ClientCall>{
      {"query",
       [] {
         const auto query = ZVAssetQuery::initWithType(standin::kGreetingsType);
         Array given{query->queryMetaDataSync()};
         // Without results the loop does not run, and the Array holds just the outcome of the
         // query.
         for (const Ref<ZVAsset>& asset : query->results().value_or(std::vector<Ref<ZVAsset>>())) {
           // The callback refers to this local promise, so get() below must wait for it before the
           // iteration ends. The wait has no time limit: a callback that never comes would hang
           // the call. It also puts the download before the URL is read, and the purge after both.
           std::promise<ZVDownloadResult> downloaded;
           asset->startDownload([&](ZVDownloadResult result) { downloaded.set_value(result); });
           given.append(downloaded.get_future().get());
           given.append(asset->getLocalUrl());
           given.append(asset->purgeSync());
         }
         return given;
       }},
      {"catalogue download",
       [] {
         std::promise<ZVDownloadResult> downloaded;
         ZVAsset::startCatalogDownload(standin::kGreetingsType, [&](ZVDownloadResult result) {
           downloaded.set_value(result);
         });
         return Array{downloaded.get_future().get()};
       }},
      {"push",
       [] {
         const auto controller = ZVPushNotificationController::init();
         controller->subscribeToChannelWithIdentifier("channel");
         // The payload names the channel subscribed to just above.
         controller->triggerNotificationWithPayload(Dictionary{{"channel", "channel"}});
         const auto channels = controller->subscribedChannelIDs();
         controller->unsubscribeFromAllChannels();
         // Counted before the unsubscription. No list at all gives an empty Value, which differs
         // from a count of 0.
         return Array{channels ? Value(channels->size()) : Value()};
       }},
  };
  return all;
}

std::vector<Frame> framesOf(const ClientCall& call) {
  // The mutex and the list are declared outside the block because the services' callback refers to
  // both; the services are destroyed before the list is returned.
  std::mutex mutex;
  std::vector<Frame> frames;
  const auto keep = [&](Frame frame) {
    const std::lock_guard lock(mutex);
    frames.push_back(std::move(frame));
  };
  {
    const standin::FixtureServices services(
        standin::greetings(), [&](std::string_view /*service*/, const standin::Request& request,
                                  const standin::Service::Script& script) {
          // Kept before the script runs, so a request precedes its own reply: one request with one
          // reply gives two frames, in that order.
          keep({request.wantsReply() ? FrameKind::kRequest : FrameKind::kMessage, request.serial(),
                request.encoded()});
          // The script writes to this function instead of the client. The request is captured by
          // value, so it can still be answered if the script does so after the callback has
          // returned.
          script(request.divertedTo([&, request](const Data& bytes) {
            std::vector<Frame> sent;
            // A new reader for each write carries no bytes over, so a write is recorded in full
            // only if it consists of whole frames.
            FrameReader().feed(bytes.bytes(), sent);
            for (Frame& frame : sent) {
              keep(std::move(frame));
            }
            // Passed on only after being kept. The other way round, the client could react to the
            // reply and have its next request listed first.
            request.sendBytes(bytes);
          }));
        });
    // The returned Array is dropped, as only the traffic counts here.
    call.call();
  }
  return frames;
}

}  // namespace orvane::fuzz
