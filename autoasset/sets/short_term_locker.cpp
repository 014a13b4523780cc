/*
 * Carries out lock, end and status operations for a set by combining lock files with the registry
 * of counted locks. Each public operation goes through run(), which does the work on the locker
 * queue and then passes the result to the completion on the reply queue. Locking a named instance
 * goes straight to the registry; without a name, the latest file is opened first to learn which
 * instance to lock. Results travel as a pair of value and error, while a failure to close the
 * latest file is only logged.
 */
#include "autoasset/sets/short_term_locker.h"

#include <tuple>
#include <utility>

#include "autoasset/sets/lock_file.h"
#include "autoasset/sets/lock_registry.h"
#include "autoasset/sets/locker_queue.h"
#include "catalogue/support/log.h"
#include "orvane/autoasset/records/error.h"
#include "platform/queue/dispatch.h"

namespace orvane::sets {
namespace {

using StatusResult = std::pair<Ref<ZVAutoAssetSetStatus>, Ref<Error>>;

void logLockTaken(const LockOutcome& outcome, const std::string& reason) {
  const auto& lock = outcome.record;
  // Failed attempts have no record and are reported by logLockerResult() in takeLock().
  if (!lock) {
    return;
  }
  if (outcome.isNew) {
    ORVANE_LOG_INFO(
        autoSetLog(),
        "ZV-auto-set[AUTO-SHORT-TERM][FRAMEWORK]{_shortTermLockAtomicSync} (%{public}@) | lockReason:%{public}@ | holding shared lock | shortTermLock:%{public}@",
        lock->assetSetAtomicInstance(), reason, lock);
  } else {
    ORVANE_LOG_INFO(
        autoSetLog(),
        "ZV-auto-set[AUTO-SHORT-TERM][FRAMEWORK]{_shortTermLockAtomicSync} (%{public}@) | lockReason:%{public}@ | additional (locally tracked usage) of shared lock | shortTermLock:%{public}@",
        lock->assetSetAtomicInstance(), reason, lock);
  }
}

LockOutcome lockLatest(const SetName& set, const std::string& path, const std::string& reason,
                       bool validatesContent) {
  LockedFile latest = openLockFile({
      .operation = "auto-set(_shortTermLockAtomicSync)[atomic-instance]",
      .reason = reason,
      .path = path,
      .validatesContent = validatesContent,
  });
  if (latest.error) {
    return {.error = latest.error};
  }
  // The status just read says which instance is the latest, so a result without an error must
  // carry a status that names one.
  const std::string instance = *latest.status->latestDownloadedAtomicInstance;
  // This name was read from a file and has not been checked yet: takeLock() had no instance to
  // check, only the names of the set.
  if (auto error = refuseUnsafeNames("auto-set(_shortTermLockAtomicSync)", set, instance)) {
    return {.error = error};
  }

  // The registry gets the address of the open file so that it can take it over for the lock; a
  // file it leaves open is closed below.
  LockOutcome outcome = LockRegistry(set).lock(instance, reason, validatesContent, &latest.file);
  // Set even when locking failed, so that the caller still gets the latest status alongside the
  // error.
  outcome.status = latest.status;
  logLockTaken(outcome, reason);

  if (latest.file.isOpen()) {
    const int number = latest.file.number();
    if (const int errorNumber = latest.file.close()) {
      ORVANE_LOG_ERROR(
          autoSetLog(),
          "ZV-auto-set[AUTO-SHORT-TERM][FRAMEWORK]{_shortTermLockAtomicSync}\n[SHORT_FILE_CLOSE][%d] (%{public}@) | lockReason:%{public}@ | WARNING | (extraFileLockToClose) failed close of sharedLockedFileDescriptor, errno:%d",
          number, instance, reason, errorNumber);
    } else {
      ORVANE_LOG_INFO(
          autoSetLog(),
          "ZV-auto-set[AUTO-SHORT-TERM][FRAMEWORK]{_shortTermLockAtomicSync}\n[SHORT_FILE_CLOSE][%d] (%{public}@) | lockReason:%{public}@ | (extraFileLockToClose) released sharedLockedFileDescriptor | shortTermLock:%{public}@",
          number, instance, reason, outcome.record);
    }
  }
  return outcome;
}

StatusResult takeLock(const SetName& set, const OptionalString& reason,
                      const OptionalString& instance, bool validatesContent) {
  constexpr const char* kOperation = "auto-set(_shortTermLockAtomicSync)";
  LockOutcome outcome;
  OptionalString latestPath;
  // The reason is tested first, so a call that lacks one and also has a bad name reports the
  // missing reason. Every branch goes on to logLockerResult(), so refused calls are logged too.
  if (!reason) {
    outcome.error =
        ZVAutoAssetError::buildError(ZVAutoAssetErrorMissingParameter, kOperation, nullptr,
                                     "Cannot take SHORT-TERM lock when no lock-reason provided");
  } else if (auto error = refuseUnsafeNames(kOperation, set, instance)) {
    outcome.error = error;
  } else if (instance) {
    outcome = LockRegistry(set).lock(*instance, *reason, validatesContent);
    logLockTaken(outcome, *reason);
  } else {
    latestPath = lockFilePath(set, std::nullopt);
    outcome = lockLatest(set, *latestPath, *reason, validatesContent);
  }
  logLockerResult("_shortTermLockAtomicSync", set, reason, instance, latestPath, outcome);
  return {outcome.status, outcome.error};
}

std::pair<OptionalString, Ref<Error>> endLocks(const SetName& set, const OptionalString& reason,
                                               const OptionalString& instance) {
  LockRegistry registry(set);
  // The instance decides first: without one, endAll() gets the reason, which may itself be
  // missing; with one, the reason chooses between all of its locks and a single one.
  const LockOutcome outcome = !instance ? registry.endAll(reason)
                              : !reason ? registry.endInstance(*instance)
                                        : registry.endOne(*instance, *reason);
  logLockerResult("_shortTermEndAtomicLockSync", set, reason, instance, std::nullopt, outcome);
  return {set.assetSetIdentifier, outcome.error};
}

StatusResult readLatestStatus(const SetName& set) {
  constexpr const char* kOperation = "auto-set(_shortTermCurrentSetStatus)";
  const std::string path = lockFilePath(set, std::nullopt);
  // A refused name fills the error at once, so both blocks below are skipped and no file is
  // opened.
  LockedFile latest{.error = refuseUnsafeNames(kOperation, set, std::nullopt)};
  if (!latest.error) {
    latest = openLockFile({.operation = kOperation, .path = path});
  }
  if (!latest.error) {
    const OptionalString& instance = latest.status->latestDownloadedAtomicInstance;
    const int number = latest.file.number();
    if (const int errorNumber = latest.file.close()) {
      ORVANE_LOG_ERROR(
          autoSetLog(),
          "ZV-auto-set[AUTO-SHORT-TERM][FRAMEWORK]{_shortTermCurrentSetStatusSync}\n[SHORT_FILE_CLOSE][%d] (%{public}@) | WARNING | failed close of shared lock file | latestAtomicInstanceFilename:%{public}@ | errno:%d",
          number, instance, path, errorNumber);
    } else {
      ORVANE_LOG_INFO(
          autoSetLog(),
          "ZV-auto-set[AUTO-SHORT-TERM][FRAMEWORK]{_shortTermCurrentSetStatusSync}\n[SHORT_FILE_CLOSE][%d] (%{public}@) | released sharedLockedFileDescriptor | | latestAtomicInstanceFilename:%{public}@",
          number, instance, path);
    }
  }
  logLockerResult("_shortTermCurrentSetStatusSync", set, std::nullopt, std::nullopt, path,
                  {.status = latest.status, .error = latest.error});
  return {latest.status, latest.error};
}

}  // namespace

ShortTermLocker::ShortTermLocker(SetName set, Ref<Queue> replyQueue)
    : set_(std::move(set)), replyQueue_(std::move(replyQueue)) {}

// Both hops use the same mode: when synchronous, the caller waits for the locker queue, which in
// turn waits for the reply queue. The locker is captured by value, because a temporary one may be
// gone before asynchronous work starts.
template <class Work, class Completion>
void ShortTermLocker::run(bool isSynchronous, Work work, Completion completion) const {
  runOn(
      *lockerQueue(), isSynchronous,
      [*this, isSynchronous, work = std::move(work), completion = std::move(completion)]() mutable {
        // The work runs here, on the locker queue, while the capture is initialised; only the
        // completion is left for the reply queue.
        runOn(*replyQueue_, isSynchronous,
              [result = work(set_), completion = std::move(completion)] {
                std::apply(completion, result);
              });
      });
}

void ShortTermLocker::lock(OptionalString reason, OptionalString instance, bool validatesContent,
                           bool isSynchronous, StatusCompletion completion) const {
  // A synchronous call from either queue would wait for itself. The check covers asynchronous
  // calls as well, so a misplaced caller shows up in both modes.
  replyQueue_->assertNotCurrent();
  lockerQueue()->assertNotCurrent();
  run(
      isSynchronous,
      [reason = std::move(reason), instance = std::move(instance), validatesContent](
          const SetName& set) { return takeLock(set, reason, instance, validatesContent); },
      std::move(completion));
}

void ShortTermLocker::end(OptionalString reason, OptionalString instance, bool isSynchronous,
                          EndCompletion completion) const {
  replyQueue_->assertNotCurrent();
  lockerQueue()->assertNotCurrent();
  run(
      isSynchronous,
      [reason = std::move(reason), instance = std::move(instance)](const SetName& set) {
        return endLocks(set, reason, instance);
      },
      std::move(completion));
}

void ShortTermLocker::currentStatus(bool isSynchronous, StatusCompletion completion) const {
  run(isSynchronous, &readLatestStatus, std::move(completion));
}

}  // namespace orvane::sets
