/*
 * Reads the set status out of an open lock file and remembers recent readings so that an unchanged
 * file need not be decoded again. readLockedSetStatus looks for a record under the file's real
 * path, compares it with the state of the open descriptor, and either returns a copy or has
 * decodeStatus read the file. The records are one static vector without a mutex, so the function
 * insists on the locker queue.
 */
#include "autoasset/sets/lock_file_status.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "autoasset/sets/locker_queue.h"
#include "catalogue/support/log.h"
#include "orvane/autoasset/records/error.h"
#include "platform/brindle/persisted_state.h"
#include "platform/system/files.h"

namespace orvane::sets {
namespace {

/// Enough for the latest file and an instance's own, however many sets a process uses.
constexpr std::size_t kCacheCapacity = 2;

/// One reading of a lock file.
struct ZVAutoAssetSetShortTermLockInMemoryRecord {
  std::string lockerFileRealPath;
  // Both from before the read, so that a change during the read shows.
  Date recordDate;
  // Taken from the open descriptor, not from the path, so it belongs to the file that is decoded.
  FileStatus version;
  Ref<ZVAutoAssetSetStatus> setStatus;

  // A file that was written in the same tick as it was read may have been written again within that
  // tick, which no timestamp would show.
  bool isCurrentlyValid(const std::optional<FileStatus>& lockedVersion) const {
    // The comparison is strict: a file modified at tick 100 and read at tick 100 does not count as
    // valid, while one read at tick 101 does. A missing lockedVersion equals no version, so a
    // failed status read also makes the record invalid.
    return lockedVersion == version && version.modificationDate < recordDate;
  }
};

/// Oldest first.
std::vector<ZVAutoAssetSetShortTermLockInMemoryRecord>& cache() {
  // The vector is allocated once and not destroyed, so it stays usable while other statics are
  // torn down at exit.
  static auto& records = *new std::vector<ZVAutoAssetSetShortTermLockInMemoryRecord>;
  return records;
}

Ref<ZVAutoAssetSetStatus> decodeStatus(const std::string& path, const Descriptor& file,
                                       Ref<Error>* error) {
  const auto fail = [&](Format<1> description) {
    setOut(error, ZVAutoAssetError::buildError(ZVAutoAssetErrorResourceUnavailable,
                                               "auto-set(_readLockedSetStatusFromSharedLockFile)",
                                               nullptr, formatText(description, path)));
    return nullptr;
  };
  const auto state = BrindlePersistedState::initWithDispatchQueue(
      lockerQueue(), path, std::string(kLockFilePolicyVersion),
      /*issuingDefaultLevelLogging=*/false);
  // Loads from the descriptor that holds the lock. The path is there for the state object and the
  // error texts.
  if (!state->loadPersistedState(file)) {
    return fail("Unable to load persisted-state for shared lock file | sharedLockFilename:%@");
  }
  auto status = state->secureCodedObjectForKey<ZVAutoAssetSetStatus>(kLockFileStatusKey);
  if (!status) {
    return fail(
        "Unable to read set-status from persisted-state for shared lock file | sharedLockFilename:%@");
  }
  return status;
}

}  // namespace

Ref<ZVAutoAssetSetStatus> readLockedSetStatus(const std::string& path, const Descriptor& file,
                                              Ref<Error>* error) {
  lockerQueue()->assertCurrent();
  const OptionalString resolvedPath = realPath(path);
  // The real path is the key of the cache, so links to one file share a record. Without it the
  // file can still be decoded through its descriptor, just not remembered.
  if (!resolvedPath) {
    ORVANE_LOG_INFO(
        autoSetLog(),
        "ZV-auto-set[AUTO-SHORT-TERM][FRAMEWORK] _readLockedSetStatusFromSharedLockFile: Failed to determine realpath for %@. Skipping caching",
        path);
    return decodeStatus(path, file, error);
  }

  // This must stay ahead of fileStatus and decodeStatus. A later date could make a file that
  // changed during the read look older than its record.
  const Date recordDate = fileClockNow();
  Ref<Error> statusError;
  const std::optional<FileStatus> version = fileStatus(file, &statusError);
  // Not an error for the caller: decoding goes on, but the result is not stored, since there would
  // be no version to compare later.
  if (!version) {
    ORVANE_LOG_ERROR(
        autoAssetLog(),
        "[ZVAutoAssetSetShortTermLockInMemoryRecord]: Failed to read lockFileAttributes for %@ Error:%{public}@",
        resolvedPath, statusError);
  }

  auto& records = cache();
  const auto record = std::ranges::find(
      records, *resolvedPath, &ZVAutoAssetSetShortTermLockInMemoryRecord::lockerFileRealPath);
  if (record != records.end()) {
    if (record->isCurrentlyValid(version)) {
      // Callers get a copy because the status is a shared object; a change by one caller would
      // otherwise show up in the cache.
      return record->setStatus->copy();
    }
    ORVANE_LOG_INFO(
        autoSetLog(),
        "ZV-auto-set[AUTO-SHORT-TERM][FRAMEWORK] _readLockedSetStatusFromSharedLockFile: In memory record for lock file(%@) not valid. Discarding",
        resolvedPath);
    // Erased before decoding, so a failed read leaves no outdated record and a successful one
    // cannot add a second record for the same path.
    records.erase(record);
  }

  auto status = decodeStatus(path, file, error);
  if (status && version) {
    // Makes room by dropping the record stored first. A hit does not move a record: with A and B
    // stored, reading A again and then C drops A.
    if (records.size() >= kCacheCapacity) {
      records.erase(records.begin());
    }
    // The cache keeps a copy too, since the original goes to the caller, who may change it.
    records.push_back({*resolvedPath, recordDate, *version, status->copy()});
    ORVANE_LOG_INFO(
        autoSetLog(),
        "ZV-auto-set[AUTO-SHORT-TERM][FRAMEWORK] _readLockedSetStatusFromSharedLockFile: Updating in memory record for lockerFile:'%@' realPath:'%@'",
        path, resolvedPath);
  }
  return status;
}

}  // namespace orvane::sets
