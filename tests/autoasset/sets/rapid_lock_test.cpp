/*
 * Exercises rapid locks, which hold one shared lock per file for the whole process and count
 * acquisitions in lockRecords, keyed by path. Acquiring opens the file or raises the count, ending
 * lowers it, and the last end releases the file. The fixture publishes instance "X" for each test.
 * daemonCanLock asks from a second process whether the file is free, and openLockFiles counts
 * descriptors to catch leaks.
 */
#include "orvane/autoasset/sets/rapid_lock.h"

#include <thread>
#include <vector>

#include "tests/autoasset/sets/lock_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

using test::daemonCanLock;
using test::FailsWith;
using test::openLockFiles;

class RapidLockTest : public test::LockerTest {
 protected:
  // The members below are initialised before this body runs, so the path and the rapid lock are
  // made before the file exists.
  RapidLockTest() { files.publish("X"); }

  const std::string path = files.path("X");
  const Ref<ZVAutoAssetSetRapidLock> rapid = ZVAutoAssetSetRapidLock::init("domain", "set", "X");
};

TEST_F(RapidLockTest, AcquisitionsOfAllObjectsShareOneDescriptor) {
  for (int count = 1; count <= 3; ++count) {
    EXPECT_FALSE(rapid->acquireShortTermLockSync());
    // The first element of a record is its acquisition count.
    EXPECT_EQ((*ZVAutoAssetSetRapidLock::lockRecords()[path].array())[0], Value(count));
    EXPECT_EQ(openLockFiles(), 1);
  }
  // The count belongs to the file and not to the object, so a decoded object can end what `rapid`
  // acquired. The file stays locked until the third end.
  const auto decoded = test::roundTrip(rapid);
  for (int count = 3; count >= 1; --count) {
    EXPECT_FALSE(daemonCanLock(path));
    EXPECT_FALSE(decoded->endShortTermLockSync());
  }
  EXPECT_TRUE(daemonCanLock(path));
  EXPECT_TRUE(ZVAutoAssetSetRapidLock::lockRecords().empty());

  const test::LogCapture log;
  const std::string text =
      "Asked to end lock when no prior lock exists for ClientDomain:domain | SetIdentifier:set | AtomicInstance:X | LockFile:" +
      path + " ";
  EXPECT_THAT(decoded->endShortTermLockSync(), FailsWith(6501, text));
  EXPECT_TRUE(log.contains(
      "ZV-auto-set[AUTO-SHORT-TERM][FRAMEWORK][RAPID-LOCK]{endShortTermLockSync}: " + text));
}

TEST_F(RapidLockTest, IsIndependentOfShortTermLocks) {
  lock("A", "X");
  rapid->acquireShortTermLockSync();
  // Ending every short-term lock, with no reason or instance given, must leave the rapid lock in
  // place.
  EXPECT_FALSE(end(std::nullopt, std::nullopt));
  EXPECT_FALSE(daemonCanLock(path));
}

TEST_F(RapidLockTest, RefusesWhatCannotBeLocked) {
  const auto acquire = [](const char* domain, const std::string& set,
                          const OptionalString& instance) {
    return ZVAutoAssetSetRapidLock::init(domain, set, instance)->acquireShortTermLockSync();
  };
  EXPECT_THAT(acquire("domain", "set", std::nullopt),
              FailsWith(6108, "Atomic instance not set on object"));
  // "..", an embedded NUL and a slash could make the path name something else, so they are refused
  // as bad arguments (6108). The absent but well-formed "Y" gets as far as opening and fails with
  // 6583.
  EXPECT_THAT(acquire("..", "set", "X"), FailsWith(6108, ""));
  // The explicit length keeps the NUL, which a plain literal would cut off.
  EXPECT_THAT(acquire("domain", std::string("set\0", 4), "X"), FailsWith(6108, ""));
  EXPECT_THAT(acquire("domain", "set", "a/b"), FailsWith(6108, ""));
  EXPECT_THAT(acquire("domain", "set", "Y"), FailsWith(6583, "| Error: No such file or directory"));

  const Descriptor exclusive = files.tryExclusiveLock("X");
  EXPECT_THAT(rapid->acquireShortTermLockSync(), FailsWith(6583, "Failed to open lock file for"));
  rapid->shortTermLockFileName.reset();
  EXPECT_THAT(rapid->acquireShortTermLockSync(), FailsWith(6583, "LockFile:(null)"));
  // A failed attempt must leave no record, or a later end would find a lock that was never taken.
  EXPECT_TRUE(ZVAutoAssetSetRapidLock::lockRecords().empty());
}

TEST_F(RapidLockTest, AFileThatIsGoneEndsEveryAcquisition) {
  const auto acquireTwiceAndRemove = [&] {
    files.publish("X");
    rapid->acquireShortTermLockSync();
    rapid->acquireShortTermLockSync();
    std::filesystem::remove(path);
  };
  acquireTwiceAndRemove();
  // The failure also drops the two earlier acquisitions and closes their descriptor; openLockFiles
  // counts removed files too, so a leftover would show.
  EXPECT_THAT(rapid->acquireShortTermLockSync(),
              FailsWith(6583, "Shared lock file no longer exists"));
  EXPECT_EQ(openLockFiles(), 0);

  acquireTwiceAndRemove();
  // One end succeeds and finishes both acquisitions, so the next finds nothing to end.
  EXPECT_FALSE(rapid->endShortTermLockSync());
  EXPECT_EQ(openLockFiles(), 0);
  EXPECT_THAT(rapid->endShortTermLockSync(), FailsWith(6501, ""));
}

TEST_F(RapidLockTest, AnotherAcquisitionMovesToAFileThatReplacedTheLockedOne) {
  // The second acquisition finds a new file under the path and locks that one, while the count
  // carries on to 2. After one end the new file is still locked, and the second end releases it.
  rapid->acquireShortTermLockSync();
  files.publish("X");
  EXPECT_FALSE(rapid->acquireShortTermLockSync());
  EXPECT_FALSE(rapid->endShortTermLockSync());
  EXPECT_FALSE(daemonCanLock(path));
  EXPECT_FALSE(rapid->endShortTermLockSync());
  EXPECT_EQ(openLockFiles(), 0);
}

TEST_F(RapidLockTest, AFileThatWasMovedAsideDoesNotStandForItsSuccessor) {
  rapid->acquireShortTermLockSync();
  // A rename keeps the file and its lock, so checking that the locked file still exists is not
  // enough; it must also be the one the path names. Here both files end up locked, and two ends
  // release both.
  std::filesystem::rename(path, files.path("aside"));
  files.publish("X");
  EXPECT_FALSE(rapid->acquireShortTermLockSync());
  EXPECT_FALSE(daemonCanLock(path));
  EXPECT_FALSE(daemonCanLock(files.path("aside")));
  rapid->endShortTermLockSync();
  rapid->endShortTermLockSync();
  EXPECT_EQ(openLockFiles(), 0);
}

TEST_F(RapidLockTest, AnEndedLockLeavesNothingUnderItsPath) {
  files.publish("Y");
  const auto other = ZVAutoAssetSetRapidLock::init("domain", "set", "Y");
  const std::string otherPath = files.path("Y");
  // A freed descriptor number is normally reused at once, so Y is likely to get the one X had. A
  // record left under X would then refer to Y's lock, and ending X would release it. The second
  // round repeats this after both have been ended.
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(rapid->acquireShortTermLockSync());
    EXPECT_FALSE(rapid->endShortTermLockSync());
    EXPECT_FALSE(other->acquireShortTermLockSync());
    const Dictionary records = ZVAutoAssetSetRapidLock::lockRecords();
    EXPECT_EQ(records.size(), 1U);
    EXPECT_EQ((*records[otherPath].array())[0], Value(1));
    EXPECT_TRUE(daemonCanLock(path));
    EXPECT_FALSE(daemonCanLock(otherPath));
    EXPECT_FALSE(other->endShortTermLockSync());
    EXPECT_EQ(openLockFiles(), 0);
    EXPECT_THAT(rapid->endShortTermLockSync(), FailsWith(6501, ""));
  }
}

TEST_F(RapidLockTest, AKilledHolderLeavesNoLock) {
  // The acquisition runs in the forked child. It returns an error or null, so the negation turns
  // success into true.
  test::expectLockDiesWithItsHolder(path, [&] { return !rapid->acquireShortTermLockSync(); });
}

TEST_F(RapidLockTest, ThreadsNeverReleaseOneAnothersLock) {
  std::vector<std::jthread> threads;
  for (int thread = 0; thread < 4; ++thread) {
    threads.emplace_back([&] {
      for (int round = 0; round < 500; ++round) {
        EXPECT_FALSE(rapid->acquireShortTermLockSync());
        // The calling thread holds an acquisition here, so an exclusive lock must fail whatever
        // the other three threads end meanwhile.
        EXPECT_FALSE(files.tryExclusiveLock("X").isOpen());
        EXPECT_FALSE(rapid->endShortTermLockSync());
      }
    });
  }
  // Destroying the jthreads joins them, so the descriptors are counted only after all rounds are
  // done.
  threads.clear();
  EXPECT_EQ(openLockFiles(), 0);
}

}  // namespace
}  // namespace orvane
