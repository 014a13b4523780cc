/*
 * Counts short-term locks on the lock files of atomic instances, in one table for the whole
 * process. An object holds just the names and the path derived from them; acquiring and ending
 * look that path up under the table's mutex, so two objects with the same path share one count.
 * The first acquisition opens and locks the file, later ones raise the count, and the files are
 * closed when the count returns to zero or the lock file is found missing.
 */
#include "orvane/autoasset/sets/rapid_lock.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

#include "autoasset/sets/lock_file_path.h"
#include "autoasset/sets/shared_lock.h"
#include "catalogue/support/log.h"
#include "orvane/autoasset/records/error.h"
#include "platform/object/text.h"
#include "platform/system/files.h"

namespace orvane {

using namespace sets;

namespace {

constexpr const char* kAcquire =
    "[AUTO-SHORT-TERM][FRAMEWORK][RAPID-LOCK]{acquireShortTermLockSync}";
constexpr const char* kEnd = "[AUTO-SHORT-TERM][FRAMEWORK][RAPID-LOCK]{endShortTermLockSync}";

struct LockTable {
  struct Entry {
    std::int64_t count = 0;
    SharedLock lock;
  };
  using Entries = std::map<OptionalString, Entry>;

  /// The entry of `path`, made if there is none.
  Entry& entry(const OptionalString& path) {
    if (spare.empty()) {
      return byPath[path];
    }
    spare.key() = path;
    // An insertion that meets an existing key hands the node back, so the spare survives;
    // otherwise the returned node is empty and the next new entry allocates again. Either way,
    // position points at the entry of the path.
    auto inserted = byPath.insert(std::move(spare));
    spare = std::move(inserted.node);
    return inserted.position->second;
  }

  /// Ends every acquisition of `held` and closes its files. Its node, with the memory of its path,
  /// is kept for the next entry, so that locking one file over and over takes no memory.
  void erase(Entries::iterator held) {
    spare = byPath.extract(held);
    // entry() returns a reused node as it is, so the count and the files have to be cleared here
    // for it to start like a new one.
    spare.mapped().count = 0;
    spare.mapped().lock.close();
  }

  // Held across every check, open and close, so that they are strictly ordered.
  std::mutex mutex;
  Entries byPath;
  Entries::node_type spare;
};

LockTable& lockTable() {
  // Never destroyed, so the table can still be used while static objects are torn down at exit.
  static auto& table = *new LockTable;
  return table;
}

Ref<Error> failure(const char* operation, ZVAutoAssetErrorCode code,
                   const std::string& description) {
  ORVANE_LOG_ERROR(autoSetLog(), "ZV-auto-set%{public}@: %{public}@", operation, description);
  return ZVAutoAssetError::buildError(code, operation, nullptr, description);
}

}  // namespace

Ref<ZVAutoAssetSetRapidLock> ZVAutoAssetSetRapidLock::init(OptionalString clientDomainName,
                                                           OptionalString assetSetIdentifier,
                                                           OptionalString assetSetAtomicInstance) {
  auto lock = std::make_shared<ZVAutoAssetSetRapidLock>();
  // The path is built before the moves below, which may leave the names without their values.
  lock->shortTermLockFileName =
      lockFilePath({clientDomainName, assetSetIdentifier}, assetSetAtomicInstance);
  lock->clientDomainName = std::move(clientDomainName);
  lock->assetSetIdentifier = std::move(assetSetIdentifier);
  lock->assetSetAtomicInstance = std::move(assetSetAtomicInstance);
  return lock;
}

Dictionary ZVAutoAssetSetRapidLock::lockRecords() {
  LockTable& table = lockTable();
  const std::lock_guard guard(table.mutex);
  Dictionary records;
  for (const auto& [path, entry] : table.byPath) {
    records.set(path, Array{entry.count, entry.lock.number()});
  }
  return records;
}

Ref<Error> ZVAutoAssetSetRapidLock::acquireShortTermLockSync() const {
  // Without an instance, lockFilePath() names the set's latest file instead of an instance's own.
  if (!assetSetAtomicInstance) {
    return failure(kAcquire, ZVAutoAssetErrorInvalidValue, "Atomic instance not set on object");
  }
  if (!areSafeNames({clientDomainName, assetSetIdentifier}, assetSetAtomicInstance)) {
    return failure(kAcquire, ZVAutoAssetErrorInvalidValue, kUnsafeNameDescription);
  }

  static const auto& noPath = *new std::string;
  const std::string& path = shortTermLockFileName ? *shortTermLockFileName : noPath;
  LockTable& table = lockTable();
  const std::lock_guard guard(table.mutex);
  // A path already held has three outcomes. Its locked file is still there: the count goes from 1
  // to 2 and nothing is opened. Another file has replaced it: that one is opened and added below,
  // and the count also rises to 2. No file is there: the entry is dropped with all its
  // acquisitions and the call fails.
  if (const auto held = table.byPath.find(shortTermLockFileName); held != table.byPath.end()) {
    if (held->second.lock.covers(path)) {
      ++held->second.count;
      return nullptr;
    }
    if (auto error = checkLockFileValidity()) {
      table.erase(held);
      return error;
    }
  }

  int errorNumber = 0;
  Descriptor file = openWithSharedLock(path, errorNumber);
  if (!file.isOpen()) {
    return failure(kAcquire, ZVAutoAssetErrorFailedSharedLockPreparation,
                   formatText("Failed to open lock file for %@ | Error: %s", summary(),
                              errnoText(errorNumber)));
  }
  // The entry is touched only once the file is open, so a failed open leaves the counts as they
  // were.
  LockTable::Entry& entry = table.entry(shortTermLockFileName);
  entry.lock.add(std::move(file));
  ++entry.count;
  return nullptr;
}

Ref<Error> ZVAutoAssetSetRapidLock::endShortTermLockSync() const {
  LockTable& table = lockTable();
  const std::lock_guard guard(table.mutex);
  const auto held = table.byPath.find(shortTermLockFileName);
  if (held == table.byPath.end()) {
    return failure(kEnd, ZVAutoAssetErrorNotCurrentlyLocked,
                   formatText("Asked to end lock when no prior lock exists for %@", summary()));
  }
  // Once the file is missing, one call ends every acquisition, however high the count, and still
  // returns no error. Otherwise a count of 2 drops to 1 and the entry stays; the next call brings
  // it to 0 and closes the files.
  const bool isGone = checkLockFileValidity() != nullptr;
  if (isGone || --held->second.count == 0) {
    table.erase(held);
  }
  return nullptr;
}

Ref<Error> ZVAutoAssetSetRapidLock::checkLockFileValidity() const {
  if (shortTermLockFileName && fileExists(*shortTermLockFileName)) {
    return nullptr;
  }
  return failure(kAcquire, ZVAutoAssetErrorFailedSharedLockPreparation,
                 formatText("Shared lock file no longer exists for lock %@", summary()));
}

std::string ZVAutoAssetSetRapidLock::summary() const {
  return formatText("ClientDomain:%@ | SetIdentifier:%@ | AtomicInstance:%@ | LockFile:%@ ",
                    clientDomainName, assetSetIdentifier, assetSetAtomicInstance,
                    shortTermLockFileName);
}

void ZVAutoAssetSetRapidLock::code(Coder& coder) {
  coder.field("rapidLockClientDomainName", clientDomainName);
  coder.field("rapidLockAssetSetIdentifier", assetSetIdentifier);
  coder.field("rapidLockAssetSetAtomicInstance", assetSetAtomicInstance);
  coder.field("rapidLockAssetSetAtomicShortTermLockFileName", shortTermLockFileName);
}

}  // namespace orvane
