/*
 * Drives the fixture's two handles, the normal `set` and the short-term `locker`, through
 * archiving, status, locking and unlocking. The locker works on lock files that standin::LockFiles
 * publishes, while the normal handle's requests go to the fixture's service, which the tests
 * script and whose requests they count. Calls objects receive completions, and take() hands them
 * over one by one. Several operations exist with a completion and as a Sync variant, and the tests
 * compare the two.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <tuple>

#include "standin/lock_files.h"
#include "tests/autoasset/sets/set_fixture.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

using test::SetHandleTest;

TEST_F(SetHandleTest, KeepsAllButItsQueueInAnArchive) {
  const auto decoded = test::roundTrip(set);
  EXPECT_EQ(
      decoded->description(),
      "autoAssetSetClientName:client|assetSetIdentifier:set|shortTermLocker:N|autoAssetEntries:1");
  EXPECT_EQ(decoded->clientDomainName, "domain");
  EXPECT_TRUE(decoded->autoAssetEntries->at(0)->isEqual(set->autoAssetEntries->at(0)));
  // A queue is not archived, so the decoded handle falls back to the default one, recognised here
  // by its label.
  EXPECT_EQ(decoded->completionDispatchQueue()->label(), "com.torvex.Orvane.autoassetset.client");

  const auto decodedLocker = test::roundTrip(locker);
  EXPECT_EQ(
      decodedLocker->description(),
      "autoAssetSetClientName:SHORT_TERM_LOCKER|assetSetIdentifier:set|shortTermLocker:Y|autoAssetEntries:N");
  EXPECT_EQ(decodedLocker->updateCategoryDesiredByClient, "category");

  standin::LockFiles("domain", "set").publish("one");
  // The decoded locker must still work, not merely print well. Its completion is expected on the
  // default queue, as it has no other.
  const test::Calls<Ref<Status>, Ref<Error>> calls(Set::defaultDispatchQueue());
  decodedLocker->lockAtomic("r", std::nullopt, calls.callback());
  EXPECT_EQ(std::get<Ref<Error>>(calls.take()), nullptr);
}

TEST_F(SetHandleTest, WithoutAQueueHasTheDefaultOne) {
  // Starts out non-null to show that success clears the caller's error.
  Ref<Error> error = Error::make("stale", 1);
  EXPECT_EQ(Set::initLockerUsingClientDomain("domain", "set", &error)->completionDispatchQueue(),
            Set::defaultDispatchQueue());
  EXPECT_EQ(error, nullptr);
}

TEST_F(SetHandleTest, ALockerWorksOnTheLockFilesAlone) {
  const standin::LockFiles files("domain", "set");
  // The order matters: "two" is published last and so becomes the latest instance, while "one" can
  // still be locked by name.
  files.publish("one");
  files.publish("two");
  const test::Calls<Ref<Status>, Ref<Error>> statuses(queue);
  const test::Calls<OptionalString, Ref<Error>> ends(queue);

  locker->currentSetStatus(statuses.callback());
  EXPECT_EQ(std::get<0>(statuses.take())->latestDownloadedAtomicInstance, "two");
  EXPECT_EQ(locker->currentSetStatusSync()->latestDownloadedAtomicInstance, "two");

  // A null completion is accepted and the lock still counts. Together with the next two calls,
  // reason "r" then holds "one" three times.
  locker->lockAtomic("r", "one", nullptr);
  locker->lockAtomic("r", "one", statuses.callback());
  EXPECT_EQ(std::get<0>(statuses.take())->latestDownloadedAtomicInstance, "one");
  EXPECT_EQ(locker->lockAtomicSync("r", "one")->latestDownloadedAtomicInstance, "one");

  locker->endAtomicLock("r", "one", nullptr);
  locker->endAtomicLock("r", "one", ends.callback());
  EXPECT_EQ(ends.take(), std::tuple("set", nullptr));
  // Two of the three locks have ended, so the last one still keeps an exclusive lock out. Only the
  // synchronous end below frees the file.
  EXPECT_FALSE(files.tryExclusiveLock("one").isOpen());
  EXPECT_EQ(locker->endAtomicLockSync("r", "one"), nullptr);
  EXPECT_TRUE(files.tryExclusiveLock("one").isOpen());

  // A fourth end has no lock left to match and fails. None of the locker's work went through the
  // service.
  EXPECT_EQ(locker->endAtomicLockSync("r", "one")->code(), 6501);
  EXPECT_EQ(service.requestCount(), 0U);
}

TEST_F(SetHandleTest, AShortTermLockValidatesContentUnlessToldNotTo) {
  const auto status = standin::LockFiles("domain", "set").publish("one");
  const std::filesystem::path content =
      status->latestDowloadedAtomicInstanceEntries->at(0)->localContentURL()->path();
  // The content directory goes while the lock file stays, so only validation can notice the
  // difference.
  std::filesystem::remove_all(content.parent_path());

  // Validation is on unless false is passed. The second call also shows that success clears the
  // error left by the first.
  Ref<Error> error;
  EXPECT_EQ(locker->lockAtomicSync("r", "one", &error), nullptr);
  EXPECT_EQ(error->code(), 6108);
  EXPECT_NE(locker->lockAtomicSync("r", "one", false, &error), nullptr);
  EXPECT_EQ(error, nullptr);

  const test::Calls<Ref<Status>, Ref<Error>> calls(queue);
  locker->lockAtomic("r", "one", calls.callback());
  EXPECT_EQ(std::get<Ref<Error>>(calls.take())->code(), 6108);
  locker->lockAtomic("r", "one", false, calls.callback());
  EXPECT_EQ(std::get<Ref<Error>>(calls.take()), nullptr);
}

TEST_F(SetHandleTest, ACompletionMayMakeAnyRequest) {
  standin::LockFiles("domain", "set").publish("one");
  service.replyWith(found(usualStatus()));
  const test::Calls<Ref<Status>, Ref<Error>> calls(queue);
  // Takes any arguments, so it fits completions of different signatures. The synchronous calls
  // inside it would deadlock if completions ran on a queue that those requests need.
  const auto goOn = [&](auto...) {
    EXPECT_NE(locker->lockAtomicSync("r", "one"), nullptr);
    EXPECT_EQ(locker->endAtomicLockSync("r", "one"), nullptr);
    EXPECT_EQ(set->lockAtomicSync("r", "one", kWaitNone), "latest");
    locker->currentSetStatus(calls.callback());
    set->currentSetStatus(calls.callback());
  };
  locker->lockAtomic("r", "one", goOn);
  locker->needForAtomic("refused", goOn);
  set->needForAtomic("r", goOn);
  // goOn runs three times and starts two status requests each time, which makes six completions.
  for (int call = 0; call < 6; ++call) {
    EXPECT_EQ(std::get<Ref<Error>>(calls.take()), nullptr);
  }
}

TEST_F(SetHandleTest, ACallbackIsNeverCopiedAndEndsOnTheCompletionQueue) {
  // Its destructor could make a request, which the library's own queues do not allow.
  struct Callback {
    test::Inbox<std::string> events;
    Ref<Queue> queue;
    int callCount = 0;

    Callback(test::Inbox<std::string> inbox, Ref<Queue> home) : events(inbox), queue(home) {}
    // Any copy puts an event in the inbox, ahead of the count the test expects, and so fails it.
    Callback(const Callback& other) : Callback(other.events, other.queue) { events.put("copied"); }
    // Moving empties the source's queue, so only the last owner reports on destruction. The count
    // is not carried over, so a move after the first call would show up as too low a number.
    Callback(Callback&& other) noexcept : Callback(other.events, std::move(other.queue)) {}
    // Reports how often the callback ran, provided that it is destroyed on the completion queue.
    ~Callback() {
      if (queue) {
        events.put(queue->isCurrent() ? formatText("%d calls", callCount) : "elsewhere");
      }
    }
    void operator()(const Ref<Status>& /*status*/, const Ref<Error>& /*error*/) { ++callCount; }
  };
  const test::Inbox<std::string> events;
  // The normal handle refuses this operation, but its callback must still be called once and
  // destroyed in the right place.
  for (const auto& handle : {locker, set}) {
    handle->lockAtomic("r", "one", Callback(events, queue));
    EXPECT_EQ(events.take(), "1 calls");
  }

  // This callback receives progress and the completion is null. The two progress messages count
  // and the final reply does not, yet the callback is released only once the exchange is over.
  set->lockAtomic("r", "one", kWaitNone, Callback(events, queue), nullptr);
  const auto exchange = service.next();
  exchange.progress(usualStatus());
  exchange.progress(usualStatus());
  exchange.reply(found(usualStatus()));
  EXPECT_EQ(events.take(), "2 calls");
}

TEST_F(SetHandleTest, ANormalHandleTakesNoShortTermLock) {
  // The operation name in the error tells the variants apart, including the different spelling of
  // "Fast" and "fast" with and without a completion.
  const auto isRestricted = [](const Ref<Error>& error, const char* operation) {
    return test::isAutoAssetError(error, 6581, operation,
                                  "restricted to SHORT-TERM locker instance");
  };
  const test::Calls<Ref<Status>, Ref<Error>> calls(queue);
  set->lockAtomic("r", "one", calls.callback());
  EXPECT_TRUE(isRestricted(std::get<Ref<Error>>(calls.take()), "auto-set(lockAtomic)"));
  set->lockAtomic("r", "one", false, calls.callback());
  EXPECT_TRUE(isRestricted(std::get<Ref<Error>>(calls.take()), "auto-set(lockAtomic:Fast)"));

  Ref<Error> error;
  EXPECT_EQ(set->lockAtomicSync("r", "one", &error), nullptr);
  EXPECT_TRUE(isRestricted(error, "auto-set(lockAtomicSync)"));
  set->lockAtomicSync("r", "one", false, &error);
  EXPECT_TRUE(isRestricted(error, "auto-set(lockAtomicSync:fast)"));
}

TEST_F(SetHandleTest, EndingAClientsLocksChecksItsArguments) {
  // Cases without a refusal must reach the service. "ALL_INSTANCES" is matched exactly, so the
  // lower-case form passes as an ordinary instance name. The case with reason "r" and count 2
  // breaks both rules for all instances and reports the count, so the count is checked before the
  // reason.
  const struct {
    OptionalString reason;
    OptionalString instance;
    std::int64_t count;
    const char* refusal = nullptr;
  } cases[] = {
      {std::nullopt, "one", -1},
      {std::nullopt, "ALL_INSTANCES", -1},
      {"r", "all_instances", 0},
      {"r", std::nullopt, -5},
      {std::nullopt, "ALL_INSTANCES", 1,
       "endLockReason is nil but endLockCount is not ZV_END_ATOMIC_LOCKS_COUNT_ALL"},
      {"r", "ALL_INSTANCES", 2,
       "ZV_END_ATOMIC_LOCKS_ALL_INSTANCES is specified but endLockCount is not ZV_END_ATOMIC_LOCKS_COUNT_ALL"},
      {"r", "ALL_INSTANCES", -1,
       "ZV_END_ATOMIC_LOCKS_ALL_INSTANCES is specified but endLockReason is not nil"},
  };
  service.replyWith();
  const test::Calls<OptionalString, Ref<Error>> calls(Set::defaultDispatchQueue());
  for (const auto& [reason, instance, count, refusal] : cases) {
    Set::endAtomicLocks(reason, "domain", "other", "set", instance, count, calls.callback());
    const auto [identifier, error] = calls.take();
    if (refusal != nullptr) {
      EXPECT_TRUE(test::isAutoAssetError(error, 6108, "auto-set(endAtomicLocks)", refusal));
    } else {
      EXPECT_EQ(identifier, "set");
      // The count is passed on unchanged, even 0 or -5.
      EXPECT_EQ(service.next().payload<ZVAutoAssetSetInfoEnd>("setEnd")->endLockCount(), count);
    }
  }
  // Of the seven cases only the four accepted ones produced a request; the refusals were decided
  // locally.
  EXPECT_EQ(service.requestCount(), 4U);
}

TEST_F(SetHandleTest, AnOperationOfTheClassNeedsItsCompletion) {
  // With no completion there is nobody to give the error to, so these operations only log it.
  Set::endAtomicLocks("r", "domain", "other", "set", "one", 1, nullptr);
  Set::eliminateAtomic("r", "domain", "set", nullptr);
  EXPECT_TRUE(log.contains(
      "ZV-auto-set{+endAtomicLocks} | no client completion block | +endAtomicLocks:MissingParameter(6102)"));
  EXPECT_TRUE(log.contains("ZV-auto-set{+eliminateAtomic} | no client completion block"));

  // On a handle the completion is optional and the request is still sent. It is the first one the
  // service hands out, so the two calls above sent nothing.
  set->needForAtomic("r", nullptr);
  EXPECT_EQ(service.next().name(), "ZV-AUTO-SET:NEED_FOR_ATOMIC");
}

}  // namespace
}  // namespace orvane
