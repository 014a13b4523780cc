#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <tuple>

#include "standin/lock_files.h"
#include "tests/autoasset/sets/set_fixture.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

using SetHandle = test::SetHandleTest;

TEST_F(SetHandle, KeepsAllButItsQueueInAnArchive) {
  const auto set = test::roundTrip(set_);
  EXPECT_EQ(
      set->description(),
      "autoAssetSetClientName:client|assetSetIdentifier:set|shortTermLocker:N|autoAssetEntries:1");
  EXPECT_EQ(set->clientDomainName, "domain");
  EXPECT_TRUE(set->autoAssetEntries->at(0)->isEqual(set_->autoAssetEntries->at(0)));
  EXPECT_EQ(set->completionDispatchQueue()->label(), "com.torvex.Orvane.autoassetset.client");

  const auto locker = test::roundTrip(locker_);
  EXPECT_EQ(
      locker->description(),
      "autoAssetSetClientName:SHORT_TERM_LOCKER|assetSetIdentifier:set|shortTermLocker:Y|autoAssetEntries:N");
  EXPECT_EQ(locker->updateCategoryDesiredByClient, "category");

  standin::LockFiles("domain", "set").publish("one");
  const test::Calls<Ref<Status>, Ref<Error>> calls(Set::defaultDispatchQueue());
  locker->lockAtomic("r", std::nullopt, calls.callback());
  EXPECT_EQ(std::get<Ref<Error>>(calls.take()), nullptr);
}

TEST_F(SetHandle, WithoutAQueueHasTheDefaultOne) {
  Ref<Error> error = Error::make("stale", 1);
  EXPECT_EQ(Set::initLockerUsingClientDomain("domain", "set", &error)->completionDispatchQueue(),
            Set::defaultDispatchQueue());
  EXPECT_EQ(error, nullptr);
}

TEST_F(SetHandle, ALockerWorksOnTheLockFilesAlone) {
  const standin::LockFiles files("domain", "set");
  files.publish("one");
  files.publish("two");
  const test::Calls<Ref<Status>, Ref<Error>> statuses(queue_);
  const test::Calls<OptionalString, Ref<Error>> ends(queue_);

  locker_->currentSetStatus(statuses.callback());
  EXPECT_EQ(std::get<0>(statuses.take())->latestDownloadedAtomicInstance, "two");
  EXPECT_EQ(locker_->currentSetStatusSync()->latestDownloadedAtomicInstance, "two");

  locker_->lockAtomic("r", "one", nullptr);
  locker_->lockAtomic("r", "one", statuses.callback());
  EXPECT_EQ(std::get<0>(statuses.take())->latestDownloadedAtomicInstance, "one");
  EXPECT_EQ(locker_->lockAtomicSync("r", "one")->latestDownloadedAtomicInstance, "one");

  locker_->endAtomicLock("r", "one", nullptr);
  locker_->endAtomicLock("r", "one", ends.callback());
  EXPECT_EQ(ends.take(), std::tuple("set", nullptr));
  EXPECT_FALSE(files.tryExclusiveLock("one").isOpen());
  EXPECT_EQ(locker_->endAtomicLockSync("r", "one"), nullptr);
  EXPECT_TRUE(files.tryExclusiveLock("one").isOpen());

  EXPECT_EQ(locker_->endAtomicLockSync("r", "one")->code(), 6501);
  EXPECT_EQ(service_.requestCount(), 0U);
}

TEST_F(SetHandle, AShortTermLockValidatesContentUnlessToldNotTo) {
  const auto status = standin::LockFiles("domain", "set").publish("one");
  const std::filesystem::path content =
      status->latestDowloadedAtomicInstanceEntries->at(0)->localContentURL()->path();
  std::filesystem::remove_all(content.parent_path());

  Ref<Error> error;
  EXPECT_EQ(locker_->lockAtomicSync("r", "one", &error), nullptr);
  EXPECT_EQ(error->code(), 6108);
  EXPECT_NE(locker_->lockAtomicSync("r", "one", false, &error), nullptr);
  EXPECT_EQ(error, nullptr);

  const test::Calls<Ref<Status>, Ref<Error>> calls(queue_);
  locker_->lockAtomic("r", "one", calls.callback());
  EXPECT_EQ(std::get<Ref<Error>>(calls.take())->code(), 6108);
  locker_->lockAtomic("r", "one", false, calls.callback());
  EXPECT_EQ(std::get<Ref<Error>>(calls.take()), nullptr);
}

TEST_F(SetHandle, ACompletionMayMakeAnyRequest) {
  standin::LockFiles("domain", "set").publish("one");
  service_.replyWith(found(usualStatus()));
  const test::Calls<Ref<Status>, Ref<Error>> calls(queue_);
  const auto goOn = [&](auto...) {
    EXPECT_NE(locker_->lockAtomicSync("r", "one"), nullptr);
    EXPECT_EQ(locker_->endAtomicLockSync("r", "one"), nullptr);
    EXPECT_EQ(set_->lockAtomicSync("r", "one", kWaitNone), "latest");
    locker_->currentSetStatus(calls.callback());
    set_->currentSetStatus(calls.callback());
  };
  locker_->lockAtomic("r", "one", goOn);
  locker_->needForAtomic("refused", goOn);
  set_->needForAtomic("r", goOn);
  for (int call = 0; call < 6; ++call) {
    EXPECT_EQ(std::get<Ref<Error>>(calls.take()), nullptr);
  }
}

TEST_F(SetHandle, ACallbackIsNeverCopiedAndEndsOnTheCompletionQueue) {
  // Its destructor could make a request, which the library's own queues do not allow.
  struct Callback {
    test::Inbox<std::string> events;
    Ref<Queue> queue;
    int callCount = 0;

    Callback(test::Inbox<std::string> inbox, Ref<Queue> home) : events(inbox), queue(home) {}
    Callback(const Callback& other) : Callback(other.events, other.queue) { events.put("copied"); }
    Callback(Callback&& other) noexcept : Callback(other.events, std::move(other.queue)) {}
    ~Callback() {
      if (queue) {
        events.put(queue->isCurrent() ? formatText("%d calls", callCount) : "elsewhere");
      }
    }
    void operator()(const Ref<Status>& /*status*/, const Ref<Error>& /*error*/) { ++callCount; }
  };
  const test::Inbox<std::string> events;
  for (const auto& set : {locker_, set_}) {
    set->lockAtomic("r", "one", Callback(events, queue_));
    EXPECT_EQ(events.take(), "1 calls");
  }

  set_->lockAtomic("r", "one", kWaitNone, Callback(events, queue_), nullptr);
  const auto exchange = service_.next();
  exchange.progress(usualStatus());
  exchange.progress(usualStatus());
  exchange.reply(found(usualStatus()));
  EXPECT_EQ(events.take(), "2 calls");
}

TEST_F(SetHandle, ANormalHandleTakesNoShortTermLock) {
  const auto isRestricted = [](const Ref<Error>& error, const char* operation) {
    return test::isAutoAssetError(error, 6581, operation,
                                  "restricted to SHORT-TERM locker instance");
  };
  const test::Calls<Ref<Status>, Ref<Error>> calls(queue_);
  set_->lockAtomic("r", "one", calls.callback());
  EXPECT_TRUE(isRestricted(std::get<Ref<Error>>(calls.take()), "auto-set(lockAtomic)"));
  set_->lockAtomic("r", "one", false, calls.callback());
  EXPECT_TRUE(isRestricted(std::get<Ref<Error>>(calls.take()), "auto-set(lockAtomic:Fast)"));

  Ref<Error> error;
  EXPECT_EQ(set_->lockAtomicSync("r", "one", &error), nullptr);
  EXPECT_TRUE(isRestricted(error, "auto-set(lockAtomicSync)"));
  set_->lockAtomicSync("r", "one", false, &error);
  EXPECT_TRUE(isRestricted(error, "auto-set(lockAtomicSync:fast)"));
}

TEST_F(SetHandle, EndingAClientsLocksChecksItsArguments) {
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
  service_.replyWith();
  const test::Calls<OptionalString, Ref<Error>> calls(Set::defaultDispatchQueue());
  for (const auto& [reason, instance, count, refusal] : cases) {
    Set::endAtomicLocks(reason, "domain", "other", "set", instance, count, calls.callback());
    const auto [identifier, error] = calls.take();
    if (refusal != nullptr) {
      EXPECT_TRUE(test::isAutoAssetError(error, 6108, "auto-set(endAtomicLocks)", refusal));
    } else {
      EXPECT_EQ(identifier, "set");
      EXPECT_EQ(service_.next().payload<ZVAutoAssetSetInfoEnd>("setEnd")->endLockCount(), count);
    }
  }
  EXPECT_EQ(service_.requestCount(), 4U);
}

TEST_F(SetHandle, AnOperationOfTheClassNeedsItsCompletion) {
  Set::endAtomicLocks("r", "domain", "other", "set", "one", 1, nullptr);
  Set::eliminateAtomic("r", "domain", "set", nullptr);
  EXPECT_TRUE(log_.contains(
      "ZV-auto-set{+endAtomicLocks} | no client completion block | +endAtomicLocks:MissingParameter(6102)"));
  EXPECT_TRUE(log_.contains("ZV-auto-set{+eliminateAtomic} | no client completion block"));

  set_->needForAtomic("r", nullptr);
  EXPECT_EQ(service_.next().name(), "ZV-AUTO-SET:NEED_FOR_ATOMIC");
}

}  // namespace
}  // namespace orvane
