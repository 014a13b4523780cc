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

class RapidLockTest : public test::LockerFixture {
 protected:
  RapidLockTest() { files_.publish("X"); }

  const std::string path_ = files_.path("X");
  const Ref<ZVAutoAssetSetRapidLock> rapid_ = ZVAutoAssetSetRapidLock::init("domain", "set", "X");
};

TEST_F(RapidLockTest, AcquisitionsOfAllObjectsShareOneDescriptor) {
  for (int count = 1; count <= 3; ++count) {
    EXPECT_FALSE(rapid_->acquireShortTermLockSync());
    EXPECT_EQ((*ZVAutoAssetSetRapidLock::lockRecords()[path_].array())[0], Value(count));
    EXPECT_EQ(openLockFiles(), 1);
  }
  const auto decoded = test::roundTrip(rapid_);
  for (int count = 3; count >= 1; --count) {
    EXPECT_FALSE(daemonCanLock(path_));
    EXPECT_FALSE(decoded->endShortTermLockSync());
  }
  EXPECT_TRUE(daemonCanLock(path_));
  EXPECT_TRUE(ZVAutoAssetSetRapidLock::lockRecords().empty());

  const test::LogCapture log;
  const std::string text =
      "Asked to end lock when no prior lock exists for ClientDomain:domain | SetIdentifier:set | AtomicInstance:X | LockFile:" +
      path_ + " ";
  EXPECT_THAT(decoded->endShortTermLockSync(), FailsWith(6501, text));
  EXPECT_TRUE(log.contains(
      "ZV-auto-set[AUTO-SHORT-TERM][FRAMEWORK][RAPID-LOCK]{endShortTermLockSync}: " + text));
}

TEST_F(RapidLockTest, IsIndependentOfShortTermLocks) {
  lock("A", "X");
  rapid_->acquireShortTermLockSync();
  EXPECT_FALSE(end(std::nullopt, std::nullopt));
  EXPECT_FALSE(daemonCanLock(path_));
}

TEST_F(RapidLockTest, RefusesWhatCannotBeLocked) {
  const auto acquire = [](const char* domain, const std::string& set,
                          const OptionalString& instance) {
    return ZVAutoAssetSetRapidLock::init(domain, set, instance)->acquireShortTermLockSync();
  };
  EXPECT_THAT(acquire("domain", "set", std::nullopt),
              FailsWith(6108, "Atomic instance not set on object"));
  EXPECT_THAT(acquire("..", "set", "X"), FailsWith(6108, ""));
  EXPECT_THAT(acquire("domain", std::string("set\0", 4), "X"), FailsWith(6108, ""));
  EXPECT_THAT(acquire("domain", "set", "a/b"), FailsWith(6108, ""));
  EXPECT_THAT(acquire("domain", "set", "Y"), FailsWith(6583, "| Error: No such file or directory"));

  const Descriptor exclusive = files_.tryExclusiveLock("X");
  EXPECT_THAT(rapid_->acquireShortTermLockSync(), FailsWith(6583, "Failed to open lock file for"));
  rapid_->shortTermLockFileName.reset();
  EXPECT_THAT(rapid_->acquireShortTermLockSync(), FailsWith(6583, "LockFile:(null)"));
  EXPECT_TRUE(ZVAutoAssetSetRapidLock::lockRecords().empty());
}

TEST_F(RapidLockTest, AFileThatIsGoneEndsEveryAcquisition) {
  const auto acquireTwiceAndRemove = [&] {
    files_.publish("X");
    rapid_->acquireShortTermLockSync();
    rapid_->acquireShortTermLockSync();
    std::filesystem::remove(path_);
  };
  acquireTwiceAndRemove();
  EXPECT_THAT(rapid_->acquireShortTermLockSync(),
              FailsWith(6583, "Shared lock file no longer exists"));
  EXPECT_EQ(openLockFiles(), 0);

  acquireTwiceAndRemove();
  EXPECT_FALSE(rapid_->endShortTermLockSync());
  EXPECT_EQ(openLockFiles(), 0);
  EXPECT_THAT(rapid_->endShortTermLockSync(), FailsWith(6501, ""));
}

TEST_F(RapidLockTest, AnotherAcquisitionMovesToAFileThatReplacedTheLockedOne) {
  rapid_->acquireShortTermLockSync();
  files_.publish("X");
  EXPECT_FALSE(rapid_->acquireShortTermLockSync());
  EXPECT_FALSE(rapid_->endShortTermLockSync());
  EXPECT_FALSE(daemonCanLock(path_));
  EXPECT_FALSE(rapid_->endShortTermLockSync());
  EXPECT_EQ(openLockFiles(), 0);
}

TEST_F(RapidLockTest, AFileThatWasMovedAsideDoesNotStandForItsSuccessor) {
  rapid_->acquireShortTermLockSync();
  std::filesystem::rename(path_, files_.path("aside"));
  files_.publish("X");
  EXPECT_FALSE(rapid_->acquireShortTermLockSync());
  EXPECT_FALSE(daemonCanLock(path_));
  EXPECT_FALSE(daemonCanLock(files_.path("aside")));
  rapid_->endShortTermLockSync();
  rapid_->endShortTermLockSync();
  EXPECT_EQ(openLockFiles(), 0);
}

TEST_F(RapidLockTest, AKilledHolderLeavesNoLock) {
  test::expectLockDiesWithItsHolder(path_, [&] { return !rapid_->acquireShortTermLockSync(); });
}

TEST_F(RapidLockTest, ThreadsNeverReleaseOneAnothersLock) {
  std::vector<std::jthread> threads;
  for (int thread = 0; thread < 4; ++thread) {
    threads.emplace_back([&] {
      for (int round = 0; round < 500; ++round) {
        EXPECT_FALSE(rapid_->acquireShortTermLockSync());
        EXPECT_FALSE(files_.tryExclusiveLock("X").isOpen());
        EXPECT_FALSE(rapid_->endShortTermLockSync());
      }
    });
  }
  threads.clear();
  EXPECT_EQ(openLockFiles(), 0);
}

}  // namespace
}  // namespace orvane
