#include "autoasset/sets/short_term_locker.h"

#include <atomic>
#include <thread>
#include <vector>

#include "autoasset/sets/locker_queue.h"
#include "tests/autoasset/sets/lock_fixture.h"
#include "tests/support/inbox.h"
#include "tests/support/log_capture.h"

namespace orvane {
namespace {

using sets::lockerQueue;
using sets::SetName;
using std::nullopt;
using test::daemonCanLock;
using test::FailsWith;
using test::openLockFiles;

using ShortTermLockerTest = test::LockerTest;

TEST_F(ShortTermLockerTest, OneDescriptorHoldsTheDaemonOffUntilTheLastLockEnds) {
  files.publish("X");
  const test::LogCapture log;
  for (const char* reason : {"A", "A", "B"}) {
    const auto [status, error] = lock(reason, "X");
    ASSERT_FALSE(error);
    EXPECT_EQ(status->latestDownloadedAtomicInstance, "X");
    EXPECT_EQ(openLockFiles(), 1);
  }
  EXPECT_TRUE(log.contains(
      "{_shortTermLockAtomicSync} (X) | lockReason:A | holding shared lock | shortTermLock:assetSetAtomicInstance:X|lockedFilename:" +
      files.path("X") + "|lockedFileDescriptor:"));
  EXPECT_TRUE(log.contains(
      "(X) | lockReason:B | WARNING | first lock tracked, but already have tracked file descriptor"));
  EXPECT_TRUE(
      log.contains("{_shortTermLockAtomicSync} set SUCCESS | lockReason:B | shortTermLock:"));
  EXPECT_TRUE(log.contains("|totalLockCount:3 | setStatus:[domain:domain|"));

  EXPECT_THAT(end("C", "X"), FailsWith(6501, "not currently locked for reason to end-lock for"));
  for (const char* reason : {"A", "B", "A"}) {
    EXPECT_FALSE(daemonCanLock(files.path("X")));
    EXPECT_FALSE(end(reason, "X"));
  }
  EXPECT_TRUE(daemonCanLock(files.path("X")));
  EXPECT_EQ(openLockFiles(), 0);
}

TEST_F(ShortTermLockerTest, AClosedRecordStaysAndOpensAgain) {
  files.publish("X");
  lock("A", "X");
  end("A", "X");
  EXPECT_FALSE(end(nullopt, "X"));
  EXPECT_THAT(end("A", "X"), FailsWith(6501, "|lockedFileDescriptor:-1|"));

  EXPECT_FALSE(lock("B", "X").error);
  EXPECT_FALSE(daemonCanLock(files.path("X")));
  EXPECT_FALSE(end("B", "X"));
  EXPECT_EQ(openLockFiles(), 0);
}

TEST_F(ShortTermLockerTest, TheLatestFileLocksTheInstanceItNames) {
  files.publish("X");
  EXPECT_EQ(lock("A", nullopt).status->latestDownloadedAtomicInstance, "X");
  EXPECT_FALSE(lock("A", nullopt).error);
  EXPECT_EQ(openLockFiles(), 1);

  files.publish("Y");
  EXPECT_EQ(lock("A", nullopt).status->latestDownloadedAtomicInstance, "Y");
  EXPECT_FALSE(end("A", "Y"));
  EXPECT_FALSE(end("A", "X"));
  EXPECT_TRUE(daemonCanLock(files.path("Y")));
  EXPECT_FALSE(daemonCanLock(files.path("X")));
  EXPECT_FALSE(end("A", "X"));
  EXPECT_EQ(openLockFiles(), 0);
}

TEST_F(ShortTermLockerTest, EndsAllReasonsOfAnInstanceOrAllInstances) {
  for (const char* instance : {"X", "Y", "Z"}) {
    files.publish(instance);
    lock("A", instance);
    lock("B", instance);
  }
  EXPECT_FALSE(end(nullopt, "X"));
  EXPECT_FALSE(end(nullopt, "never locked"));
  EXPECT_THAT(end("A", "X"), FailsWith(6110, "(by atomicInstance)"));
  EXPECT_THAT(end("A", nullopt), FailsWith(6111, "when lock-reason provided | endLockReason:A"));
  EXPECT_EQ(openLockFiles(), 2);

  EXPECT_FALSE(end(nullopt, nullopt));
  EXPECT_EQ(openLockFiles(), 0);
  EXPECT_THAT(end("A", "Y"), FailsWith(6110, "(by atomicInstance)"));
  EXPECT_FALSE(end(nullopt, nullopt));
}

TEST_F(ShortTermLockerTest, EndingNamesTheFirstMissingLevel) {
  EXPECT_THAT(
      end("A", "X"),
      FailsWith(
          6110,
          "[auto-set(_shortTermLockForAtomicInstance):NoValidEntries(6110)] No current SHORT-TERM lock (by clientDomainName) | assetSetAtomicInstance:X | lockReason:(null)"));
  EXPECT_THAT(end(nullopt, nullopt), FailsWith(6111, "(byAssetSetIdenfier empty)"));

  files.publish("X");
  lock("A", "X");
  set.assetSetIdentifier = "other";
  EXPECT_THAT(end("A", "X"), FailsWith(6110, "(by assetSetIdentifier)"));
  EXPECT_THAT(end(nullopt, nullopt), FailsWith(6111, "(byAtomicInstance empty)"));
  EXPECT_EQ(openLockFiles(), 1);
}

TEST_F(ShortTermLockerTest, AFailedLockLeavesTheCountsAlone) {
  const auto published = files.publish("X");
  EXPECT_THAT(lock(nullopt, "X").error, FailsWith(6102, ""));
  EXPECT_EQ(openLockFiles(), 0);

  lock("A", "X");
  files.write("alias", published);
  files.makeLatest("alias");
  std::filesystem::remove(files.path("X"));
  EXPECT_THAT(lock("A", "X").error, FailsWith(6582, "errno:2"));
  const auto throughLatest = lock("A", nullopt);
  EXPECT_THAT(throughLatest.error, FailsWith(6582, "Unable to obtain shared lock (X)"));
  EXPECT_TRUE(throughLatest.status);

  EXPECT_FALSE(end("A", "X"));
  EXPECT_EQ(openLockFiles(), 0);
}

TEST_F(ShortTermLockerTest, AnotherLockMovesToAFileThatReplacedTheLockedOne) {
  files.publish("X");
  lock("A", "X");
  files.publish("X");
  EXPECT_FALSE(lock("A", "X").error);
  EXPECT_FALSE(daemonCanLock(files.path("X")));
  EXPECT_EQ(openLockFiles(), 1);
}

TEST_F(ShortTermLockerTest, APathThatNamesSeveralFilesInTurnHoldsThemAll) {
  files.publish("X");
  files.publish("Y");
  for (const char* instance : {"X", "Y", "X"}) {
    files.makeLatest(instance);
    EXPECT_EQ(lock("A", "latest").status->latestDownloadedAtomicInstance, instance);
  }
  EXPECT_FALSE(daemonCanLock(files.path("X")));
  EXPECT_FALSE(daemonCanLock(files.path("Y")));
  EXPECT_EQ(openLockFiles(), 2);
  EXPECT_FALSE(end(nullopt, "latest"));
  EXPECT_EQ(openLockFiles(), 0);
}

TEST_F(ShortTermLockerTest, ANamedLockHoldsItsOwnFileWhenTheLatestIsACopy) {
  files.write("latest", files.publish("X"));
  EXPECT_FALSE(lock("A", nullopt).error);
  EXPECT_FALSE(lock("A", "X").error);
  EXPECT_FALSE(daemonCanLock(files.path("X")));
}

TEST_F(ShortTermLockerTest, ReadingTheStatusHoldsNothing) {
  EXPECT_THAT(
      currentStatus().error,
      FailsWith(
          6582,
          "[auto-set(_shortTermCurrentSetStatus):NoSharedLock(6582)] Unable to obtain shared lock (SYMLINK) | lockReason:(null) | atomicInstanceFilename:" +
              files.path() + " | errno:2"));
  files.publish("X");
  EXPECT_EQ(currentStatus().status->latestDownloadedAtomicInstance, "X");
  EXPECT_EQ(openLockFiles(), 0);
  EXPECT_THAT(end("A", "X"), FailsWith(6110, "(by clientDomainName)"));
}

TEST_F(ShortTermLockerTest, RefusesNamesThatSteerThePath) {
  const std::string withNul("a\0b", 3);
  for (const std::string& name : {std::string("."), std::string(".."), withNul}) {
    for (const SetName& unsafe : {SetName{name, "set"}, SetName{"domain", name}}) {
      set = unsafe;
      EXPECT_THAT(lock("A", "X").error, FailsWith(6108, ""));
      EXPECT_THAT(lock("A", nullopt).error, FailsWith(6108, ""));
      EXPECT_THAT(currentStatus().error, FailsWith(6108, ""));
    }
  }

  set = {"domain", "set"};
  const auto status = files.publish("X");
  for (const std::string& instance : {std::string("../X"), withNul}) {
    EXPECT_THAT(lock("A", instance).error, FailsWith(6108, ""));
    status->latestDownloadedAtomicInstance = instance;
    files.write("X", status);
    EXPECT_THAT(lock("A", nullopt).error, FailsWith(6108, ""));
  }
  EXPECT_EQ(openLockFiles(), 0);
}

TEST_F(ShortTermLockerTest, AsynchronousCallsCompleteInOrderOnTheReplyQueue) {
  files.publish("X");
  const test::Inbox<std::string> inbox;
  const auto note = [&](const char* step) {
    return [inbox, step, queue = replyQueue](const auto& /*result*/, const Ref<Error>& error) {
      inbox.put(!error && queue->isCurrent() && !lockerQueue()->isCurrent() ? step : "wrong");
    };
  };
  locker().lock("A", "X", true, false, note("lock"));
  locker().currentStatus(false, note("status"));
  locker().end("A", "X", false, note("end"));
  for (const char* step : {"lock", "status", "end"}) {
    EXPECT_EQ(inbox.take(), step);
  }
}

TEST_F(ShortTermLockerTest, AKilledHolderLeavesNoLock) {
  files.publish("X");
  test::expectLockDiesWithItsHolder(files.path("X"), [&] { return !lock("A", "X").error; });
}

TEST_F(ShortTermLockerTest, LockedContentOutlastsADaemonThatPublishesAndCollects) {
  constexpr int kGenerations = 40;
  files.publish("0");
  std::atomic<bool> isDone = false;
  std::vector<std::thread> clients;
  for (int client = 0; client < 3; ++client) {
    clients.emplace_back([&] {
      while (!isDone) {
        const auto [status, error] = lock("A", nullopt);
        if (error) {
          EXPECT_THAT(error, FailsWith(6582, ""));
          continue;
        }
        const auto& entry = status->latestDowloadedAtomicInstanceEntries->front();
        EXPECT_FALSE(files.tryExclusiveLock(*status->latestDownloadedAtomicInstance).isOpen());
        EXPECT_TRUE(std::filesystem::exists(entry->localContentURL()->path()));
        EXPECT_FALSE(end("A", status->latestDownloadedAtomicInstance));
      }
    });
  }
  for (int generation = 1; generation <= kGenerations; ++generation) {
    files.publish(std::to_string(generation));
    for (int older = 0; older < generation; ++older) {
      files.tryRemove(std::to_string(older));
    }
  }
  isDone = true;
  for (std::thread& client : clients) {
    client.join();
  }
  EXPECT_EQ(openLockFiles(), 0);
}

}  // namespace
}  // namespace orvane
