/*
 * Keeps a static table of short-term locks by client domain, set identifier and atomic instance,
 * and counts how often each reason holds an instance. lock opens or takes over a file and then
 * creates an entry or has count raise an existing one. endOne, endInstance and endAll lower or
 * clear the counts and release the file through close. A LockRegistry object selects one set by
 * its names, while the table is shared by all such objects. It has no mutex, so its use must stay
 * on the locker queue.
 */
#include "autoasset/sets/lock_registry.h"

#include <cstdint>
#include <utility>

#include "autoasset/records/record_text.h"
#include "autoasset/sets/lock_file.h"
#include "autoasset/sets/locker_queue.h"
#include "catalogue/support/log.h"
#include "orvane/autoasset/records/error.h"
#include "platform/brindle/support.h"

namespace orvane::sets {
namespace {

Ref<Error> endFailure(ZVAutoAssetErrorCode code, const std::string& description) {
  return ZVAutoAssetError::buildError(code, "auto-set(_shortTermEndAtomicLockSync)", nullptr,
                                      description);
}

}  // namespace

// The queue is checked here and not in each method, so an object should be used on the queue where
// it was made.
LockRegistry::LockRegistry(const SetName& set) : set_(set) { lockerQueue()->assertCurrent(); }

LockOutcome LockRegistry::lock(const std::string& instance, const std::string& reason,
                               bool validatesContent, Descriptor* latestFile) {
  // The index operators create the domain and set levels when they are missing, and these stay
  // even if the lock then fails. A later lookUp therefore reports a missing atomicInstance and not
  // a missing clientDomainName.
  ByAtomicInstance& entries = byClientDomain()[set_.clientDomainName][set_.assetSetIdentifier];
  const auto known = entries.find(instance);
  const bool isKnown = known != entries.end();
  // An unknown instance takes over latestFile when the caller passes one. A known instance opens
  // its own file even then, and latestFile stays with the caller.
  const bool opensOwnFile = isKnown || latestFile == nullptr;
  const std::string path = lockFilePath(set_, instance);

  LockedFile locked;
  if (opensOwnFile) {
    locked = openLockFile({
        .operation = "auto-set(_shortTermLockForAtomicInstance)[atomic-instance]",
        .instance = instance,
        .reason = reason,
        .path = path,
        .validatesContent = validatesContent,
    });
  } else {
    // No file is read or validated on this path, so the outcome carries no status.
    locked.file = std::move(*latestFile);
  }

  // A known record is reported even when the open failed; its counts are then unchanged.
  LockOutcome outcome{.record = isKnown ? known->second.record : nullptr, .error = locked.error};
  if (!locked.error && isKnown) {
    count(known->second, reason, std::move(locked.file));
  } else if (!locked.error) {
    // count is not called for a new record. Its first reason goes to the initializer instead.
    outcome.record = ZVAutoAssetSetShortTermLock::initForAssetSetAtomicInstance(
        instance, path, locked.file.number(), reason);
    outcome.isNew = true;
    // The entry is created after the open succeeded, so a failure leaves no entry without a file
    // behind.
    Entry& entry = entries[instance];
    entry.record = outcome.record;
    entry.lock.add(std::move(locked.file));
    if (opensOwnFile) {
      ORVANE_LOG_INFO(
          autoSetLog(),
          "ZV-auto-set[AUTO-SHORT-TERM][FRAMEWORK]{_shortTermLockForAtomicInstance} (%{public}@) | lockReason:%{public}@ | holding shared lock | shortTermLock:%{public}@",
          instance, reason, outcome.record);
    }
  }
  logLockerResult("_shortTermLockForAtomicInstance", set_, reason, instance, path, outcome);
  // Moved in after logging, so the log record above is written without a status.
  outcome.status = std::move(locked.status);
  return outcome;
}

// Ends one lock of one reason. The entry stays in the table even when its last lock ends and the
// file is closed, so a later lock of the instance finds it known and puts a newly opened file into
// it.
LockOutcome LockRegistry::endOne(const std::string& instance, const std::string& reason) {
  LockOutcome outcome;
  Entry* entry = lookUp(instance, outcome);
  if (entry == nullptr) {
    return outcome;
  }
  ZVAutoAssetSetShortTermLock& record = *entry->record;
  const std::int64_t lockCount = safeIntegerForKey(record.lockCountByReason, reason);
  // A reason without a count is refused before anything changes, so it cannot lower the total that
  // other reasons rely on.
  if (lockCount == 0) {
    outcome.error = endFailure(
        ZVAutoAssetErrorNotCurrentlyLocked,
        formatText(
            "SHORT-TERM lock is not currently locked for reason to end-lock for | shortTermLock:%@ | endLockReason:%@",
            entry->record, reason));
    return outcome;
  }

  // A reason is removed at its last lock and not kept at zero. With a:2 and b:1 the total is 3;
  // ending a gives a:1 and 2, ending a again leaves b:1 and 1, and ending b closes the file.
  if (lockCount > 1) {
    record.lockCountByReason.set(reason, lockCount - 1);
  } else {
    record.lockCountByReason.remove(reason);
  }
  if (--record.totalLockCount == 0) {
    close("_shortTermEndAtomicLockSync(ending specific atomic-instance lock)", *entry);
  }
  return outcome;
}

// Drops the locks of an instance for all reasons at once.
LockOutcome LockRegistry::endInstance(const std::string& instance) {
  LockOutcome outcome;
  if (Entry* entry = lookUp(instance, outcome)) {
    // Asked before close, which would make the answer false. An entry that was already closed, as
    // by endOne, stays in the table.
    const bool wasOpen = entry->lock.isOpen();
    close("_shortTermEndAtomicLockSync(ending specific atomic-instance locks - all lock-reasons)",
          *entry);
    if (wasOpen) {
      instances()->erase(instance);
    }
  }
  // Passes on the record alone: an instance that is not found is logged by lookUp but returns an
  // outcome without an error. The record is a shared reference and outlives the erased entry.
  return {.record = outcome.record};
}

// Ends all locks of the set, whatever their reasons. A given reason is refused and not used as a
// filter.
LockOutcome LockRegistry::endAll(const OptionalString& reason) {
  const auto refuse = [&](Format<1> description) -> LockOutcome {
    return {.error = endFailure(ZVAutoAssetErrorMissingReference, formatText(description, reason))};
  };
  if (reason) {
    return refuse(
        "Cannot end SHORT-TERM locks of all atomic-instances when lock-reason provided | endLockReason:%@");
  }
  if (!byClientDomain().contains(set_.clientDomainName)) {
    return refuse(
        "Cannot end SHORT-TERM locks of all atomic-instances (byAssetSetIdenfier empty) | endLockReason:%@");
  }
  ByAtomicInstance* entries = instances();
  if (entries == nullptr) {
    return refuse(
        "Cannot end SHORT-TERM locks of all atomic-instances (byAtomicInstance empty) | endLockReason:%@");
  }

  LockOutcome outcome;
  // lookUp cannot return null here, as the name comes from the same map; it also fills outcome and
  // logs the instance. close changes an entry but not the map, so the iteration stays valid, and
  // the entries are removed after the loop.
  for (const auto& named : *entries) {
    close("_shortTermEndAtomicLockSync(ending all locks of atomic-instances and lock-reasons)",
          *lookUp(named.first, outcome));
  }
  // Read before clear. An outcome has room for one record, so three ended instances return none,
  // while a single one is returned.
  const bool wasOne = entries->size() == 1;
  entries->clear();
  return {.record = wasOne ? outcome.record : nullptr};
}

std::map<OptionalString, LockRegistry::ByAssetSetIdentifier>& LockRegistry::byClientDomain() {
  // Allocated once and not destroyed, so open locks are not closed by the destruction of statics
  // at exit.
  static auto& registry = *new std::map<OptionalString, ByAssetSetIdentifier>;
  return registry;
}

// Adds one lock to a known entry. The reopened file either becomes part of the entry's lock or is
// closed again, since it then served just to prove that the file can be locked and read.
void LockRegistry::count(Entry& entry, const std::string& reason, Descriptor reopened) {
  ZVAutoAssetSetShortTermLock& record = *entry.record;
  const std::int64_t lockCount = safeIntegerForKey(record.lockCountByReason, reason);
  // A reason that is new to an entry whose lock is open gets this log record. Counting goes on as
  // usual.
  if (lockCount == 0 && entry.lock.isOpen()) {
    ORVANE_LOG_ERROR(
        autoSetLog(),
        "ZV-auto-set[AUTO-SHORT-TERM][FRAMEWORK]{_shortTermLockForAtomicInstance}\n[SHORT_FILE_CLOSE][%d] (%{public}@) | lockReason:%{public}@ | WARNING | first lock tracked, but already have tracked file descriptor (%d) | atomicInstanceFilename:%{public}@",
        reopened.number(), record.assetSetAtomicInstance(), reason, entry.lock.number(),
        record.lockedFilename());
  }
  // The count of the reason and the total rise together, because endOne closes the file when the
  // total reaches zero.
  record.lockCountByReason.set(reason, lockCount + 1);
  ++record.totalLockCount;

  // An entry whose file is not covered, such as one closed earlier, keeps the reopened file. The
  // number in the record must follow, as it is what descriptions and logs show.
  if (!entry.lock.covers(record.lockedFilename())) {
    entry.lock.add(std::move(reopened));
    record.lockedFileDescriptor = entry.lock.number();
    return;
  }
  const int number = reopened.number();
  if (const int errorNumber = reopened.close()) {
    ORVANE_LOG_ERROR(
        autoSetLog(),
        "ZV-auto-set[AUTO-SHORT-TERM][FRAMEWORK]{_shortTermLockForAtomicInstance}\n[SHORT_FILE_CLOSE][%d] (%{public}@) | lockReason:%{public}@ | WARNING | failed close of validation lock file | atomicInstanceFilename:%{public}@ | errno:%d",
        number, record.assetSetAtomicInstance(), reason, record.lockedFilename(), errorNumber);
  } else {
    ORVANE_LOG_INFO(
        autoSetLog(),
        "ZV-auto-set[AUTO-SHORT-TERM][FRAMEWORK]{_shortTermLockForAtomicInstance}\n[SHORT_FILE_CLOSE][%d] (%{public}@) | lockReason:%{public}@ | released validateFileDescriptor | atomicInstanceFilename:%{public}@ ",
        number, record.assetSetAtomicInstance(), reason, record.lockedFilename());
  }
}

// Closes the entry's file and clears the record's counts, but leaves the entry in the table;
// removing it is up to the caller.
void LockRegistry::close(std::string_view operation, Entry& entry) {
  const auto& record = entry.record;
  if (!entry.lock.isOpen()) {
    ORVANE_LOG_INFO(
        autoSetLog(),
        "ZV-auto-set[AUTO-SHORT-TERM][FRAMEWORK]{%{public}@:_closeAndRemoveShortTermLock} | WARNING | invalid lockedFileDesciptor | shortTermLock:%{public}@",
        operation, record);
    return;
  }
  // The record's number becomes -1 before the close, and the old number is kept for the log. It
  // stays -1 even if the close fails, so the record no longer names a descriptor that the system
  // may give to another file.
  const int number = std::exchange(record->lockedFileDescriptor, -1);
  if (const int errorNumber = entry.lock.close()) {
    ORVANE_LOG_ERROR(
        autoSetLog(),
        "ZV-auto-set[AUTO-SHORT-TERM][FRAMEWORK]{%{public}@:_closeAndRemoveShortTermLock}\n[SHORT_FILE_CLOSE][%d] (%{public}@) | WARNING | failed close of shared lock file | errno:%d | shortTermLock:%{public}@",
        operation, number, record->assetSetAtomicInstance(), errorNumber, record);
  } else {
    ORVANE_LOG_INFO(
        autoSetLog(),
        "ZV-auto-set[AUTO-SHORT-TERM][FRAMEWORK]{%{public}@:_closeAndRemoveShortTermLock}\n[SHORT_FILE_CLOSE][%d] (%{public}@) | released shared lock | shortTermLock:%{public}@",
        operation, number, record->assetSetAtomicInstance(), record);
  }
  // Cleared after logging and also after a failed close. The record is shared, so callers that
  // still hold it see zero locks.
  record->lockCountByReason = {};
  record->totalLockCount = 0;
}

// Finds the set's map without creating levels, unlike lock. Null means that the domain or the set
// has no level yet.
LockRegistry::ByAtomicInstance* LockRegistry::instances() const {
  const auto domain = byClientDomain().find(set_.clientDomainName);
  if (domain == byClientDomain().end()) {
    return nullptr;
  }
  const auto set = domain->second.find(set_.assetSetIdentifier);
  return set != domain->second.end() ? &set->second : nullptr;
}

// Finds an entry and fills outcome with its record, or with an error and null as the result. The
// pointer stays good while other instances are added, since std::map does not move its nodes, but
// not after the entry is erased.
LockRegistry::Entry* LockRegistry::lookUp(const std::string& instance, LockOutcome& outcome) const {
  ByAtomicInstance* entries = instances();
  Entry* entry =
      entries != nullptr && entries->contains(instance) ? &entries->at(instance) : nullptr;
  if (entry != nullptr) {
    outcome = {.record = entry->record};
  } else {
    // Names the first level that is missing: with the domain present but not the set, the error
    // says "by assetSetIdentifier".
    const std::string_view missingLevel = entries != nullptr ? "atomicInstance"
                                          : byClientDomain().contains(set_.clientDomainName)
                                              ? "assetSetIdentifier"
                                              : "clientDomainName";
    outcome = {
        .error = ZVAutoAssetError::buildError(
            ZVAutoAssetErrorNoValidEntries, "auto-set(_shortTermLockForAtomicInstance)", nullptr,
            formatText(
                "No current SHORT-TERM lock (by %@) | assetSetAtomicInstance:%@ | lockReason:%@",
                missingLevel, instance, std::nullopt))};
  }
  logLockerResult("_shortTermLockForAtomicInstance", set_, std::nullopt, instance, std::nullopt,
                  outcome);
  return entry;
}

void logLockerResult(std::string_view operation, const SetName& set, const OptionalString& reason,
                     const OptionalString& instance, const OptionalString& path,
                     const LockOutcome& outcome) {
  // Shared by the success and the error record. An outcome with a record is described by that
  // record, and one without it by the instance and path, with N for a value that is not given.
  const auto subject = [&] {
    const std::string locked =
        outcome.record
            ? formatText("shortTermLock:%{public}@", outcome.record)
            : formatText("forAtomicInstance:%{public}@ | atomicInstanceFilename:%{public}@",
                         orN(instance), orN(path));
    return formatText("lockReason:%{public}@ | %{public}@ | setStatus:%{public}@", orN(reason),
                      locked, summaryOr(outcome.status, "N"));
  };
  if (outcome.error) {
    ORVANE_LOG_ERROR(
        autoSetLog(),
        "ZV-auto-set[AUTO-SHORT-TERM][FRAMEWORK]{%{public}@} %{public}@ ERROR | %{public}@ | error:%{public}@",
        operation, set.assetSetIdentifier, subject(), checkedDescription(outcome.error));
  } else {
    ORVANE_LOG_INFO(
        autoSetLog(),
        "ZV-auto-set[AUTO-SHORT-TERM][FRAMEWORK]{%{public}@} %{public}@ SUCCESS | %{public}@",
        operation, set.assetSetIdentifier, subject());
  }
  // Also runs after an error when the outcome has a record, as when a known instance could not be
  // reopened, so the counts that still hold are logged.
  if (outcome.record) {
    ORVANE_LOG_INFO(autoSetLog(),
                    "ZV-auto-set[AUTO-SHORT-TERM][FRAMEWORK] lockCountByReason:\n%{public}@",
                    outcome.record->lockCountByReason);
  }
}

}  // namespace orvane::sets
