#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "orvane/autoasset/records/selector.h"
#include "orvane/autoasset/records/wait.h"
#include "orvane/autoasset/sets/atomic_entry.h"
#include "orvane/autoasset/sets/entry.h"
#include "orvane/autoasset/sets/info_end.h"
#include "orvane/autoasset/sets/policy.h"
#include "orvane/autoasset/sets/status.h"
#include "orvane/autoasset/sets/target.h"
#include "orvane/export.h"
#include "orvane/platform/object/error.h"
#include "orvane/platform/object/record.h"
#include "orvane/platform/queue/queue.h"

namespace orvane {

/// As the atomic instance whose locks to end: every instance of the set.
inline constexpr const char* ZV_END_ATOMIC_LOCKS_ALL_INSTANCES = "ALL_INSTANCES";

/// A client's handle on one set of assets, which the service holds as versioned atomic instances.
///
/// A normal handle sends requests to the service. A short-term locker sends nothing: it takes
/// shared locks on the service's lock files, and fails every request with 6580. Only
/// endAtomicLock() and currentSetStatus() serve both. A handle keeps no record of its locks, so
/// letting go of it ends none, and requests under way go on without it.
///
/// Completions and progress run on completionDispatchQueue(), progress first. Either may be empty;
/// the operation is carried out all the same. A `Sync` form blocks, without a time-out of its own,
/// and does not wait for progress to be delivered. On failure the results are absent, and an error
/// of the service or the connection is handed on unchanged.
///
/// Operations may be called from any thread while none changes the members, and from a completion.
/// A completion or a progress callback must not throw: an exception that leaves one finds no
/// handler on the library's thread, and std::terminate ends the process.
class ORVANE_EXPORT ZVAutoAssetSet final : public Record<ZVAutoAssetSet> {
 public:
  using IdentifierCompletion = std::function<void(OptionalString assetSetIdentifier, Ref<Error>)>;
  using InstanceCompletion =
      std::function<void(OptionalString atomicInstance, ZVAutoAssetSetAtomicEntries, Ref<Error>)>;
  using MapCompletion = std::function<void(OptionalString atomicInstance,
                                           Ref<ZVAutoAssetSelector> mappedSelector, Ref<Error>)>;
  using FormCompletion = std::function<void(OptionalString subAtomicInstance, Ref<Error>)>;
  using StatusCompletion = std::function<void(Ref<ZVAutoAssetSetStatus>, Ref<Error>)>;
  /// The error is always null.
  using ProgressCallback = std::function<void(Ref<ZVAutoAssetSetStatus>, Ref<Error>)>;

  /// The arguments of the initialiser.
  struct Fields {
    OptionalString clientDomainName;
    OptionalString autoAssetSetClientName;
    OptionalString assetSetIdentifier;
    bool shortTermLocker = false;
    ZVAutoAssetSetEntries autoAssetEntries;
    OptionalString updateCategoryDesiredByClient;
    /// A serial queue; null means defaultDispatchQueue().
    Ref<Queue> completionDispatchQueue;
  };

  OptionalString clientDomainName;
  OptionalString autoAssetSetClientName;
  OptionalString assetSetIdentifier;
  ZVAutoAssetSetEntries autoAssetEntries;
  /// Archived, but sent in no request.
  OptionalString updateCategoryDesiredByClient;

  /// @name Initialisers
  /// Nothing is validated, so they always yield a handle and clear `error`.
  /// @{
  static Ref<ZVAutoAssetSet> initUsingClientDomain(Fields fields, Ref<Error>* error = nullptr);
  static Ref<ZVAutoAssetSet> initLockerUsingClientDomain(OptionalString clientDomainName,
                                                         OptionalString assetSetIdentifier,
                                                         Ref<Error>* error = nullptr);
  static Ref<ZVAutoAssetSet> initLockerUsingClientDomain(OptionalString clientDomainName,
                                                         OptionalString assetSetIdentifier,
                                                         OptionalString desiredPolicyCategory,
                                                         Ref<Queue> completionQueue,
                                                         Ref<Error>* error = nullptr);
  /// @}

  static const Ref<Queue>& defaultDispatchQueue();
  /// Identifies this process's set client to the service.
  static const Uuid& frameworkInstanceUUID();
  /// Points the support library's log at the set client, the first time only.
  static void frameworkInstanceSetLogDomain();

  /// It is not archived: a decoded handle has the default queue.
  const Ref<Queue>& completionDispatchQueue() const { return completionDispatchQueue_; }
  bool shortTermLocker() const { return shortTermLocker_; }

  std::string summary() const;

  /// Sets the process's connection up, as its first request would, and calls `completion` before
  /// returning, under no lock: an exception from it reaches the caller. A failure is final: every
  /// later request gets the same error.
  static void connectToServerFrameworkCompletion(const std::function<void(Ref<Error>)>& completion);

  /// @name Alter the entries
  /// Tells the service what the set is to consist of. `autoAssetEntries` stays as it is.
  /// @{
  void alterEntriesRepresentingAtomic(OptionalString reason, ZVAutoAssetSetEntries entries,
                                      IdentifierCompletion completion) const;
  void alterEntriesRepresentingAtomic(OptionalString reason, ZVAutoAssetSetEntries entries,
                                      Ref<ZVAutoAssetSetPolicy> needPolicy,
                                      IdentifierCompletion completion) const;
  Ref<Error> alterEntriesRepresentingAtomicSync(
      OptionalString reason, ZVAutoAssetSetEntries entries,
      Ref<ZVAutoAssetSetPolicy> needPolicy = nullptr) const;
  /// @}

  /// @name State a need
  /// Tells the service that the client needs the set, made of `autoAssetEntries`.
  /// @{
  void needForAtomic(OptionalString reason, IdentifierCompletion completion) const;
  void needForAtomic(OptionalString reason, Ref<ZVAutoAssetSetPolicy> needPolicy,
                     IdentifierCompletion completion) const;
  Ref<Error> needForAtomicSync(OptionalString reason,
                               Ref<ZVAutoAssetSetPolicy> needPolicy = nullptr) const;
  /// @}

  /// @name Check for a newer instance
  /// Yields the newer instance and its entries, or neither when there is none. `timeout` is in
  /// seconds or a value of wait.h. The status's `newerVersionError` fails the check, unless the
  /// timeout is kWaitNone.
  /// @{
  void checkAtomic(OptionalString reason, OptionalString atomicInstance, std::int64_t timeout,
                   InstanceCompletion completion) const;
  void checkAtomic(OptionalString reason, OptionalString atomicInstance, bool awaitingDownload,
                   std::int64_t timeout, InstanceCompletion completion) const;
  void checkAtomic(OptionalString reason, OptionalString atomicInstance, bool awaitingDownload,
                   std::int64_t timeout, ProgressCallback progress,
                   InstanceCompletion completion) const;
  void checkAtomic(OptionalString reason, OptionalString atomicInstance,
                   Ref<ZVAutoAssetSetPolicy> needPolicy, std::int64_t timeout,
                   InstanceCompletion completion) const;
  void checkAtomic(OptionalString reason, OptionalString atomicInstance, bool awaitingDownload,
                   Ref<ZVAutoAssetSetPolicy> needPolicy, std::int64_t timeout,
                   InstanceCompletion completion) const;
  void checkAtomic(OptionalString reason, OptionalString atomicInstance, bool awaitingDownload,
                   Ref<ZVAutoAssetSetPolicy> needPolicy, std::int64_t timeout,
                   ProgressCallback progress, InstanceCompletion completion) const;
  OptionalString checkAtomicSync(OptionalString reason, OptionalString atomicInstance,
                                 std::int64_t timeout,
                                 ZVAutoAssetSetAtomicEntries* discoveredEntries = nullptr,
                                 Ref<Error>* error = nullptr) const;
  OptionalString checkAtomicSync(OptionalString reason, OptionalString atomicInstance,
                                 bool awaitingDownload, std::int64_t timeout,
                                 ZVAutoAssetSetAtomicEntries* discoveredEntries = nullptr,
                                 Ref<Error>* error = nullptr,
                                 ProgressCallback progress = nullptr) const;
  OptionalString checkAtomicSync(OptionalString reason, OptionalString atomicInstance,
                                 Ref<ZVAutoAssetSetPolicy> needPolicy, std::int64_t timeout,
                                 ZVAutoAssetSetAtomicEntries* discoveredEntries = nullptr,
                                 Ref<Error>* error = nullptr) const;
  OptionalString checkAtomicSync(OptionalString reason, OptionalString atomicInstance,
                                 bool awaitingDownload, Ref<ZVAutoAssetSetPolicy> needPolicy,
                                 std::int64_t timeout,
                                 ZVAutoAssetSetAtomicEntries* discoveredEntries = nullptr,
                                 Ref<Error>* error = nullptr,
                                 ProgressCallback progress = nullptr) const;
  /// @}

  /// @name Long-term lock
  /// Has the service lock the latest downloaded instance, and yields it with its entries. `timeout`
  /// is in seconds or a value of wait.h. The status's `availableForUseError` fails the lock. A
  /// status that names no instance does not: the lock then succeeds with none.
  /// @{
  void lockAtomic(OptionalString reason, OptionalString atomicInstance, std::int64_t timeout,
                  InstanceCompletion completion) const;
  void lockAtomic(OptionalString reason, OptionalString atomicInstance,
                  Ref<ZVAutoAssetSetPolicy> needPolicy, std::int64_t timeout,
                  InstanceCompletion completion) const;
  void lockAtomic(OptionalString reason, OptionalString atomicInstance, std::int64_t timeout,
                  ProgressCallback progress, InstanceCompletion completion) const;
  void lockAtomic(OptionalString reason, OptionalString atomicInstance,
                  Ref<ZVAutoAssetSetPolicy> needPolicy, std::int64_t timeout,
                  ProgressCallback progress, InstanceCompletion completion) const;
  OptionalString lockAtomicSync(OptionalString reason, OptionalString atomicInstance,
                                std::int64_t timeout,
                                ZVAutoAssetSetAtomicEntries* lockedEntries = nullptr,
                                Ref<Error>* error = nullptr,
                                ProgressCallback progress = nullptr) const;
  OptionalString lockAtomicSync(OptionalString reason, OptionalString atomicInstance,
                                Ref<ZVAutoAssetSetPolicy> needPolicy, std::int64_t timeout,
                                ZVAutoAssetSetAtomicEntries* lockedEntries = nullptr,
                                Ref<Error>* error = nullptr,
                                ProgressCallback progress = nullptr) const;
  /// @}

  /// @name Short-term lock
  /// The forms without a timeout, which a normal handle fails with 6581. They lock the file of the
  /// instance, or of the latest one for none, and yield the status in it. Unless told otherwise,
  /// they check that its content is on disk. The reason is required (6102), and a name that would
  /// lead out of the set's folder is refused (6108).
  ///
  /// Locks are counted for the whole process, and last until they are ended or it exits. Only the
  /// error tells whether one was taken: a failure may come with the latest file's status.
  /// @{
  void lockAtomic(OptionalString reason, OptionalString atomicInstance,
                  StatusCompletion completion) const;
  Ref<ZVAutoAssetSetStatus> lockAtomicSync(OptionalString reason, OptionalString atomicInstance,
                                           Ref<Error>* error = nullptr) const;
  // NOLINTBEGIN(performance-unnecessary-value-param): the check misses moves in a template.
  /// A template, as is the next, so that no timeout turns into a boolean.
  template <std::same_as<bool> T>
  void lockAtomic(OptionalString reason, OptionalString atomicInstance, T performContentValidation,
                  StatusCompletion completion) const {
    _shortTermLockAtomic(std::move(reason), std::move(atomicInstance), performContentValidation,
                         std::move(completion));
  }
  template <std::same_as<bool> T>
  Ref<ZVAutoAssetSetStatus> lockAtomicSync(OptionalString reason, OptionalString atomicInstance,
                                           T performContentValidation,
                                           Ref<Error>* error = nullptr) const {
    return _lockAtomicSync(std::move(reason), std::move(atomicInstance), performContentValidation,
                           error);
  }
  // NOLINTEND(performance-unnecessary-value-param)
  /// @}

  /// @name Map a selector
  /// Yields the full selector of the first entry of the latest downloaded instance that has the
  /// same type and specifier, whatever its version; 6102 when there is none.
  /// @{
  void mapLockedAtomicEntry(OptionalString reason, OptionalString atomicInstance,
                            const Ref<ZVAutoAssetSelector>& mappingSelector,
                            MapCompletion completion) const;
  Ref<Error> mapLockedAtomicEntrySync(OptionalString reason, OptionalString atomicInstance,
                                      const Ref<ZVAutoAssetSelector>& mappingSelector,
                                      Ref<ZVAutoAssetSelector>* mappedSelector = nullptr) const;
  /// @}

  /// @name Form a sub-atomic instance
  /// Has the service make an instance out of some entries of another, and yields its name.
  /// @{
  void formSubAtomicInstance(OptionalString reason, OptionalString atomicInstance,
                             ZVAutoAssetSetEntries entries, FormCompletion completion) const;
  OptionalString formSubAtomicInstanceSync(OptionalString reason, OptionalString atomicInstance,
                                           ZVAutoAssetSetEntries entries,
                                           Ref<Error>* error = nullptr) const;
  /// @}

  /// @name Continue a long-term lock
  /// @{
  void continueAtomicLock(OptionalString reason, OptionalString atomicInstance,
                          IdentifierCompletion completion) const;
  void continueAtomicLock(OptionalString reason, OptionalString atomicInstance,
                          Ref<ZVAutoAssetSetPolicy> needPolicy,
                          IdentifierCompletion completion) const;
  Ref<Error> continueAtomicLockSync(OptionalString reason, OptionalString atomicInstance,
                                    Ref<ZVAutoAssetSetPolicy> needPolicy = nullptr) const;
  /// @}

  /// @name End a lock
  /// A locker ends one short-term lock; without a reason, all of the instance; without both, all of
  /// the set. Its completion is given the set's identifier even on failure. An instance whose locks
  /// were ended one by one stays known: ending one more fails with 6501, not with 6110.
  /// @{
  void endAtomicLock(OptionalString reason, OptionalString atomicInstance,
                     IdentifierCompletion completion) const;
  Ref<Error> endAtomicLockSync(OptionalString reason, OptionalString atomicInstance) const;
  /// @}

  /// @name Staging targets
  /// Tells the service which entries the set wants for each range of OS versions.
  /// @{
  void assetSetForStaging(OptionalString reason, ZVAutoAssetSetTargets entriesWhenTargeting,
                          IdentifierCompletion completion) const;
  Ref<Error> assetSetForStagingSync(OptionalString reason,
                                    ZVAutoAssetSetTargets entriesWhenTargeting) const;
  /// @}

  /// @name Current status
  /// A locker reads it from the set's latest lock file.
  /// @{
  void currentSetStatus(StatusCompletion completion) const;
  Ref<ZVAutoAssetSetStatus> currentSetStatusSync(Ref<Error>* error = nullptr) const;
  /// @}

  /// @name End a client's long-term locks
  /// No reason means every reason, and needs ZV_END_ATOMIC_LOCKS_COUNT_ALL.
  /// ZV_END_ATOMIC_LOCKS_ALL_INSTANCES needs both. Otherwise the request fails with 6108. The
  /// completion runs on defaultDispatchQueue(); when it is empty, nothing is sent.
  /// @{
  static void endAtomicLocks(OptionalString reason, OptionalString clientDomainName,
                             OptionalString clientName, OptionalString assetSetIdentifier,
                             OptionalString atomicInstance, std::int64_t lockCount,
                             IdentifierCompletion completion);
  static Ref<Error> endAtomicLocksSync(OptionalString reason, OptionalString clientDomainName,
                                       OptionalString clientName, OptionalString assetSetIdentifier,
                                       OptionalString atomicInstance, std::int64_t lockCount);
  /// @}

  /// @name Eliminate a set, for all its clients
  /// The completion runs on defaultDispatchQueue(); when it is empty, nothing is sent.
  /// @{
  static void eliminateAtomic(OptionalString reason, OptionalString clientDomainName,
                              OptionalString assetSetIdentifier, IdentifierCompletion completion);
  static void eliminateAtomic(OptionalString reason, OptionalString clientDomainName,
                              OptionalString assetSetIdentifier, bool awaitingUnlocked,
                              IdentifierCompletion completion);
  static Ref<Error> eliminateAtomicSync(OptionalString reason, OptionalString clientDomainName,
                                        OptionalString assetSetIdentifier,
                                        bool awaitingUnlocked = false);
  /// @}

 private:
  void code(Coder& coder) override;

  void _shortTermLockAtomic(OptionalString reason, OptionalString atomicInstance,
                            bool validatesContent, StatusCompletion completion) const;
  Ref<ZVAutoAssetSetStatus> _lockAtomicSync(OptionalString reason, OptionalString atomicInstance,
                                            bool validatesContent, Ref<Error>* error) const;

  Ref<Queue> completionDispatchQueue_ = defaultDispatchQueue();
  bool shortTermLocker_ = false;
};

}  // namespace orvane
