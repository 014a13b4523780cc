/*
 * Exercises the files behind short-term locks: how their paths are built, how the shared lock is
 * taken, how the set status in them is decoded and validated, and how decoded statuses are cached.
 * Tests publish files through the LockerTest fixture and use its synchronous lock, end and
 * currentStatus helpers. Counting open descriptors afterwards reveals leaks, and the log message
 * written on decoding tells a fresh read from a cached one.
 */
#include <chrono>
#include <fstream>

#include "autoasset/sets/lock_file_status.h"
#include "autoasset/sets/locker_queue.h"
#include "platform/system/files.h"
#include "standin/persisted_state.h"
#include "tests/autoasset/sets/lock_fixture.h"
#include "tests/support/log_capture.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using sets::lockerQueue;
using sets::readLockedSetStatus;
using std::nullopt;
using test::FailsWith;
using test::openLockFiles;

class LockFileTest : public test::LockerTest {
 protected:
  // Moves the file's modification time relative to now; negative hours lie in the past.
  void redate(const std::string& instance, std::chrono::hours fromNow) const {
    fs::last_write_time(files.path(instance), fs::file_time_type::clock::now() + fromNow);
  }

  // A file with an old modification time can be served from the cache, unlike one dated in the
  // future, as the last test shows.
  void publishAnHourAgo(const std::string& instance) const {
    files.publish(instance);
    redate(instance, std::chrono::hours(-1));
  }

  /// Whether locking the instance decodes its file.
  bool decodes(const OptionalString& instance) const {
    // The capture has to exist before the lock is taken, or the decoding message is missed. Ending
    // with neither reason nor instance drops the lock, so that calls do not build on one another.
    const test::LogCapture log;
    EXPECT_FALSE(lock("A", instance).error);
    end(nullopt, nullopt);
    return log.contains("Updating in memory record for lockerFile:'" + files.path(instance));
  }
};

TEST_F(LockFileTest, ThePathNormalisesDomainAndSetButNotTheInstance) {
  const std::string locks = rootedPath("/System/Library/DavodiD2/locks");
  // Each colon or slash in the domain and set becomes its own underscore, so "x::y.z" turns into
  // "x__y.z", and dots stay. Without an instance the name ends in "latest".
  EXPECT_EQ(ZVAutoAssetSetStatus::shortTermLockFilename("a:b/c", "x::y.z", nullopt),
            locks + "/a_b_c/x__y.z/shared_locks/atomic_instance_latest.locker");
  // All 19 characters of the domain are replaced one for one. The instance is used as it is, so
  // its slash really separates directories.
  EXPECT_EQ(
      ZVAutoAssetSetStatus::shortTermLockFilename(R"(:;,/\?~%*|"<>[](){})", nullopt, "a:/b"),
      locks + "/" + std::string(19, '_') + "/(null)/shared_locks/atomic_instance_a:/b.locker");
}

TEST_F(LockFileTest, AnExclusiveHolderFailsTheLockAtOnce) {
  files.publish("X");
  const Descriptor exclusive = files.tryExclusiveLock("X");
  // On Linux errno 11 is EAGAIN: the attempt does not wait for the holder.
  EXPECT_THAT(
      lock("A", "X").error,
      FailsWith(
          6582,
          "[auto-set(_shortTermLockForAtomicInstance)[atomic-instance]:NoSharedLock(6582)] Unable to obtain shared lock (X) | lockReason:A | atomicInstanceFilename:" +
              files.path("X") + " | errno:11"));
  // The one open descriptor is the test's own exclusive lock, so the failed attempt closed its
  // descriptor.
  EXPECT_EQ(openLockFiles(), 1);
}

TEST_F(LockFileTest, ABadFileFailsWithItsDescriptorClosed) {
  const std::string path = files.path("X");
  const auto writeState = [&](const char* version, const Value& content) {
    standin::writePersistedState(path, version, {{"sharedLockSetStatus", content}});
  };
  const auto good = files.publish("X");
  const auto withoutInstance = good->copy();
  withoutInstance->latestDownloadedAtomicInstance.reset();
  const auto withoutEntries = good->copy();
  withoutEntries->latestDowloadedAtomicInstanceEntries->clear();

  // The first four cases cannot be loaded at all: an empty file, one that is a byte short, foreign
  // text and another version. The fifth loads but holds an object of the wrong class. The last two
  // decode but lack the instance or its entries, which have codes of their own.
  const struct {
    std::function<void()> damage;
    int code;
    const char* text;
  } cases[] = {
      {[&] { fs::resize_file(path, 0); }, 6101, "Unable to load persisted-state"},
      {[&] { fs::resize_file(path, fs::file_size(path) - 1); }, 6101, "Unable to load"},
      {[&] { std::ofstream(path) << "<html>"; }, 6101, "Unable to load"},
      {[&] { writeState("2.0", good); }, 6101, "Unable to load"},
      {[&] { writeState("1.0", ZVAutoAssetSetPolicy::init()); }, 6101, "Unable to read set-status"},
      {[&] { writeState("1.0", withoutInstance); }, 6111, "No latestDownloadedAtomicInstance"},
      {[&] { writeState("1.0", withoutEntries); }, 6110,
       "Empty latestDowloadedAtomicInstanceEntries"},
  };
  for (const auto& [damage, code, text] : cases) {
    // Each case starts from an intact file, because the damage of the previous one is still on
    // disk.
    files.write("X", good);
    damage();
    // Covers locking by name, locking the latest instance and reading the status. Validation is
    // off in the first, so these errors must come from loading.
    for (const Result& result : {lock("A", "X", false), lock("A", nullopt), currentStatus()}) {
      EXPECT_THAT(result.error, FailsWith(code, text));
      EXPECT_FALSE(result.status);
    }
    EXPECT_EQ(openLockFiles(), 0);
  }
}

TEST_F(LockFileTest, ValidationChecksEveryEntry) {
  const auto status = files.publish("X", {{}, {.assetSpecifier = "secure", .isSecure = true}});
  // A reference to the secure entry inside the status, so that pointAt can replace it in place
  // before the file is written again.
  auto& entry = status->latestDowloadedAtomicInstanceEntries->back();
  const fs::path content = entry->localContentURL()->path();
  const test::LogCapture log;
  EXPECT_FALSE(lock("A", "X").error);
  EXPECT_TRUE(log.contains("standardURLs:1 | secureURLs:1"));

  // Locks without validation first, which proves that the file itself is good. That lock is ended
  // before the descriptors are counted, so only a leak from the failed attempt could remain.
  const auto expectOnlyValidationFails = [&](const std::string& text) {
    EXPECT_FALSE(lock("A", "X", false).error);
    end(nullopt, "X");
    EXPECT_THAT(lock("A", "X").error, FailsWith(6108, text));
    EXPECT_EQ(openLockFiles(), 0);
  };
  const auto pointAt = [&](const std::optional<Url>& url) {
    entry =
        ZVAutoAssetSetAtomicEntry::initWithFullAssetSelector(nullptr, "id", url, nullopt, false);
    files.write("X", status);
  };
  // The files are removed one after the other and stay removed. In the second round both are
  // missing and the error names Info.plist, so that one is checked first.
  for (const auto& [label, file] : {
           std::pair("secureGraftedReqiredFilename:",
                     content / "System/Library/Baseworks/RestoreVersion.plist"),
           std::pair("infoPlistPath:", content.parent_path() / "Info.plist"),
       }) {
    fs::remove(file);
    expectOnlyValidationFails(label + file.string());
  }
  pointAt(Url::fileUrl((content.parent_path() / "assetdata").string()));
  expectOnlyValidationFails("neither standard nor secure asset (X)");
  pointAt(nullopt);
  expectOnlyValidationFails("has nil localContentURL (X)");
}

TEST_F(LockFileTest, TheStatusIsThatOfTheLockedFileWhateverThePathNames) {
  publishAnHourAgo("X");
  int errorNumber = 0;
  // The lock is taken through the path of the latest instance while that is X, and the descriptor
  // stays on X's file whatever the path leads to later.
  const Descriptor locked = openWithSharedLock(files.path(), errorNumber);
  const auto readLocked = [&] {
    // readLockedSetStatus is called on the locker queue, like the locker's own work.
    return lockerQueue()->sync([&] {
      return readLockedSetStatus(files.path(), locked, nullptr)->latestDownloadedAtomicInstance;
    });
  };

  // Publishing Y redirects the same path. Reading through the old descriptor must still give X,
  // and must not leave X cached for the path, which the second currentStatus checks.
  publishAnHourAgo("Y");
  EXPECT_EQ(currentStatus().status->latestDownloadedAtomicInstance, "Y");
  EXPECT_EQ(readLocked(), "X");
  EXPECT_EQ(currentStatus().status->latestDownloadedAtomicInstance, "Y");
  fs::remove(files.path());
  EXPECT_EQ(readLocked(), "X");
}

TEST_F(LockFileTest, TheCacheHoldsTheLastTwoFilesByRealPath) {
  for (const char* instance : {"X", "Y", "Z"}) {
    publishAnHourAgo(instance);
    EXPECT_TRUE(decodes(instance));
  }
  // After X, Y and Z the cache holds Y and Z. The latest path leads to Z's file and so finds it
  // there, while X was pushed out and is decoded again.
  EXPECT_FALSE(decodes("Y"));
  EXPECT_FALSE(decodes(nullopt));
  EXPECT_TRUE(decodes("X"));
}

TEST_F(LockFileTest, TheCacheNeverServesWhatTheFileDoesNotHold) {
  publishAnHourAgo("X");
  for (int read = 0; read < 3; ++read) {
    // Changes the returned status after reading it. The next round must read false again, so
    // callers must not be handed the cached object itself.
    EXPECT_FALSE(std::exchange(currentStatus().status->downloadUserInitiated, true));
  }

  // The new modification time is older than the cached one, so a check for "newer than" would miss
  // this change; any difference has to count.
  const auto status = currentStatus().status;
  status->downloadedNetworkBytes = 1;
  files.write("X", status);
  redate("X", std::chrono::hours(-2));
  EXPECT_EQ(currentStatus().status->downloadedNetworkBytes, 1);

  // In place, at the same size, and many times within one tick of the file clock.
  for (int bytes = 0; bytes < 20; ++bytes) {
    status->downloadedNetworkBytes = bytes;
    files.write("draft", status);
    std::ofstream(files.path("X")) << std::ifstream(files.path("draft")).rdbuf();
    EXPECT_EQ(currentStatus().status->downloadedNetworkBytes, bytes);
  }

  // A file dated in the future is decoded on both calls, as its time cannot prove that it will
  // stay unchanged.
  redate("X", std::chrono::hours(1));
  EXPECT_TRUE(decodes("X"));
  EXPECT_TRUE(decodes("X"));
}

}  // namespace
}  // namespace orvane
