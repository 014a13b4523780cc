#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "orvane/autoasset/client/suspension.h"
#include "orvane/autoasset/records/error.h"
#include "orvane/autoasset/records/info_instance.h"
#include "orvane/autoasset/records/policy.h"
#include "orvane/autoasset/records/selector.h"
#include "orvane/autoasset/records/status.h"
#include "orvane/autoasset/records/wait.h"
#include "orvane/export.h"
#include "orvane/platform/object/record.h"
#include "orvane/platform/queue/queue.h"

namespace orvane {

template <class... Results>
struct Call;

/// A client's handle on one auto asset, and the operations that need no handle. Make one with
/// initForClientName(). Every member may be called from any thread.
///
/// Each operation is one request to the service, which is never repeated. A time-out is in seconds,
/// or one of the values of wait.h, and it is the service that observes it. A `Sync` form blocks
/// until the reply is in; any of its out-arguments may be null.
///
/// A handle's completions run on its completionDispatchQueue(), after the handle has been brought
/// up to date; with an empty one the request is still made. A request keeps its handle alive.
/// Static operations complete on defaultDispatchQueue() and, unless said otherwise, do nothing but
/// log an error when their completion is empty.
///
/// A completion or a progress callback must not throw: an exception that leaves one finds no
/// handler on the library's thread, and std::terminate ends the process.
class ORVANE_EXPORT ZVAutoAsset final : public Record<ZVAutoAsset>,
                                        public std::enable_shared_from_this<ZVAutoAsset> {
 public:
  /// The error is always null.
  using ProgressCallback = std::function<void(Ref<ZVAutoAssetStatus>, Ref<Error>)>;
  using ErrorCompletion = std::function<void(Ref<Error>)>;
  using SelectorCompletion = std::function<void(Ref<ZVAutoAssetSelector>, Ref<Error>)>;
  using StatusCompletion = std::function<void(Ref<ZVAutoAssetStatus>, Ref<Error>)>;
  using CheckCompletion = std::function<void(Ref<ZVAutoAssetSelector>, bool newerDiscovered,
                                             std::optional<Dictionary> attributes, Ref<Error>)>;
  using AvailabilityCompletion = std::function<void(
      Ref<ZVAutoAssetSelector>, std::optional<Dictionary> attributes, Ref<Error>)>;
  /// `newerInProgress` is always null.
  using LockCompletion = std::function<void(Ref<ZVAutoAssetSelector>, bool contentLocked,
                                            std::optional<Url> localContentURL,
                                            Ref<ZVAutoAssetStatus> newerInProgress, Ref<Error>)>;
  /// Both dictionaries have stage groups for keys.
  using GroupsCompletion =
      std::function<void(std::optional<Dictionary>, std::optional<Dictionary>, Ref<Error>)>;
  using StageAvailableCompletion = std::function<void(
      std::optional<Dictionary> available, std::uint64_t totalExpectedBytes, Ref<Error>)>;
  using StageDownloadCompletion =
      std::function<void(std::uint64_t totalStagedBytes, std::int64_t assetsStaged, Ref<Error>)>;
  using SuccessCompletion = std::function<void(bool succeeded, Ref<Error>)>;
  using EstimateCompletion =
      std::function<void(bool succeeded, std::uint64_t evictableBytes, Ref<Error>)>;
  using SuspensionStatusCompletion =
      std::function<void(ZVAutoAssetSuspendResumeForSoftwareUpdateStatus, Ref<Error>)>;

  /// @name Making a handle
  /// Null, with ZVAutoAssetErrorMissingParameter, without a name or a selector. Without a category
  /// the policy decides; without a queue, completions run on defaultDispatchQueue(), as those of a
  /// decoded handle do.
  /// @{
  static Ref<ZVAutoAsset> initForClientName(OptionalString clientName,
                                            Ref<ZVAutoAssetSelector> selector,
                                            OptionalString desiredPolicyCategory,
                                            Ref<Queue> completionQueue,
                                            Ref<Error>* error = nullptr);
  static Ref<ZVAutoAsset> initForClientName(OptionalString clientName,
                                            Ref<ZVAutoAssetSelector> selector,
                                            OptionalString desiredPolicyCategory,
                                            Ref<Error>* error = nullptr);
  static Ref<ZVAutoAsset> initForClientName(OptionalString clientName,
                                            Ref<ZVAutoAssetSelector> selector,
                                            Ref<Queue> completionQueue,
                                            Ref<Error>* error = nullptr);
  static Ref<ZVAutoAsset> initForClientName(OptionalString clientName,
                                            Ref<ZVAutoAssetSelector> selector,
                                            Ref<Error>* error = nullptr);
  /// @}

  const OptionalString& autoAssetClientName() const { return clientName_; }
  const Ref<ZVAutoAssetSelector>& assetSelector() const { return selector_; }
  const OptionalString& updateCategoryDesiredByClient() const { return category_; }
  const Ref<Queue>& completionDispatchQueue() const { return completionQueue_; }

  /// @name What the handle has locked or found
  /// The service holds the real locks; these mirror the handle's own successful requests.
  /// @{

  /// Locks taken and not yet ended. It is not archived.
  std::int32_t locksOfContent() const;
  void setLocksOfContent(std::int32_t count);
  Ref<ZVAutoAssetSelector> contentLockedSelector() const;
  void setContentLockedSelector(Ref<ZVAutoAssetSelector> selector);
  /// As the service echoed it.
  OptionalString contentLockedReason() const;
  void setContentLockedReason(OptionalString reason);
  std::optional<Url> localContentURL() const;
  void setLocalContentURL(std::optional<Url> url);
  std::optional<Dictionary> assetAttributes() const;
  void setAssetAttributes(std::optional<Dictionary> attributes);
  /// None for a key that is not a string.
  Value assetAttribute(const Value& key) const;
  /// @}

  std::string summary() const;
  /// The summary, followed by the attributes.
  std::string description() const override;

  /// @name Interest, newer versions, availability and status
  /// On failure every result is absent.
  /// @{

  /// Completes with assetSelector().
  void interestInContent(OptionalString reason, SelectorCompletion completion);
  void interestInContent(OptionalString reason, Ref<ZVAutoAssetPolicy> interestPolicy,
                         SelectorCompletion completion);
  Ref<Error> interestInContentSync(OptionalString reason,
                                   Ref<ZVAutoAssetPolicy> interestPolicy = nullptr);

  /// Gives the full selector and the attributes of a newer version, if there is one. A handle
  /// without a location takes those attributes.
  void checkForNewer(OptionalString reason, std::int64_t timeout, CheckCompletion completion);
  void checkForNewer(OptionalString reason, Ref<ZVAutoAssetPolicy> usagePolicy,
                     std::int64_t timeout, CheckCompletion completion);
  Ref<ZVAutoAssetSelector> checkForNewerSync(
      OptionalString reason, std::int64_t timeout,
      std::optional<Dictionary>* discoveredAttributes = nullptr, Ref<Error>* error = nullptr);
  Ref<ZVAutoAssetSelector> checkForNewerSync(
      OptionalString reason, Ref<ZVAutoAssetPolicy> usagePolicy, std::int64_t timeout,
      std::optional<Dictionary>* discoveredAttributes = nullptr, Ref<Error>* error = nullptr);

  /// Gives the full selector and the attributes of what is on the device. A handle without a
  /// location takes those attributes and the content's location, though nothing is locked.
  void determineIfAvailable(OptionalString reason, std::int64_t timeout,
                            AvailabilityCompletion completion);
  Ref<ZVAutoAssetSelector> determineIfAvailableSync(
      OptionalString reason, std::int64_t timeout,
      std::optional<Dictionary>* discoveredAttributes = nullptr, Ref<Error>* error = nullptr);

  void currentStatus(StatusCompletion completion);
  Ref<ZVAutoAssetStatus> currentStatusSync(Ref<Error>* error = nullptr);
  /// @}

  /// @name Locks
  /// @{

  /// Has the service keep the content on disk, and gives its full selector and its location; a
  /// failure gives assetSelector(). The handle takes its assetAttributes() from the status's
  /// `newerVersionAttributes`, not from the attributes of what was found. `progress` runs on
  /// defaultDispatchQueue(), so it may overlap a completion on another queue.
  void lockContent(OptionalString reason, Ref<ZVAutoAssetPolicy> usagePolicy, std::int64_t timeout,
                   ProgressCallback progress, LockCompletion completion);
  void lockContent(OptionalString reason, Ref<ZVAutoAssetPolicy> usagePolicy, std::int64_t timeout,
                   LockCompletion completion);
  void lockContent(OptionalString reason, std::int64_t timeout, ProgressCallback progress,
                   LockCompletion completion);
  void lockContent(OptionalString reason, std::int64_t timeout, LockCompletion completion);

  /// Here `progress` runs on completionDispatchQueue(), possibly after the call has returned.
  std::optional<Url> lockContentSync(OptionalString reason, Ref<ZVAutoAssetPolicy> usagePolicy,
                                     std::int64_t timeout,
                                     Ref<ZVAutoAssetSelector>* lockedAssetSelector = nullptr,
                                     Ref<ZVAutoAssetStatus>* newerInProgress = nullptr,
                                     Ref<Error>* error = nullptr,
                                     ProgressCallback progress = nullptr);
  std::optional<Url> lockContentSync(OptionalString reason, std::int64_t timeout,
                                     Ref<ZVAutoAssetSelector>* lockedAssetSelector = nullptr,
                                     Ref<ZVAutoAssetStatus>* newerInProgress = nullptr,
                                     Ref<Error>* error = nullptr,
                                     ProgressCallback progress = nullptr);

  /// Maps locked content for the isolated execution environment, and gives its full selector. The
  /// errors that the library builds for it name the operation "auto(lockContent)".
  void mapLockedContent(OptionalString reason, SelectorCompletion completion);
  Ref<ZVAutoAssetSelector> mapLockedContentSync(OptionalString reason, Ref<Error>* error = nullptr);

  /// Says that the content is still in use. Completes with assetSelector(), also on failure.
  void continueLockUsage(OptionalString reason, SelectorCompletion completion);
  void continueLockUsage(OptionalString reason, Ref<ZVAutoAssetPolicy> usagePolicy,
                         SelectorCompletion completion);
  Ref<Error> continueLockUsageSync(OptionalString reason,
                                   Ref<ZVAutoAssetPolicy> usagePolicy = nullptr);

  /// Ends one lock. With the last one, the handle forgets all but the attributes. Completes with
  /// assetSelector(), also on failure.
  void endLockUsage(OptionalString reason, SelectorCompletion completion);
  Ref<Error> endLockUsageSync(OptionalString reason);
  /// @}

  /// @name Operations on a selector, without a handle
  /// A missing selector or client name gives ZVAutoAssetErrorMissingParameter. Those that end,
  /// cancel or eliminate complete with their selector, also on failure.
  /// @{
  static void interestInContent(OptionalString reason, const Ref<ZVAutoAssetSelector>& selector,
                                SelectorCompletion completion);
  static void interestInContent(OptionalString reason, const Ref<ZVAutoAssetSelector>& selector,
                                Ref<ZVAutoAssetPolicy> interestPolicy,
                                SelectorCompletion completion);
  static Ref<Error> interestInContentSync(OptionalString reason,
                                          const Ref<ZVAutoAssetSelector>& selector,
                                          Ref<ZVAutoAssetPolicy> interestPolicy = nullptr);

  /// Waits as long as the service does by default.
  static void determineIfAvailable(OptionalString reason, const Ref<ZVAutoAssetSelector>& selector,
                                   AvailabilityCompletion completion);
  static Ref<ZVAutoAssetSelector> determineIfAvailableSync(
      OptionalString reason, const Ref<ZVAutoAssetSelector>& selector,
      std::optional<Dictionary>* discoveredAttributes = nullptr, Ref<Error>* error = nullptr);

  /// Ends locks that earlier handles of that client name still hold.
  static void endPreviousLocksOfReason(OptionalString reason, OptionalString clientName,
                                       const Ref<ZVAutoAssetSelector>& selector,
                                       std::int64_t removingLockCount,
                                       SelectorCompletion completion);
  static Ref<Error> endPreviousLocksOfReasonSync(OptionalString reason, OptionalString clientName,
                                                 const Ref<ZVAutoAssetSelector>& selector,
                                                 std::int64_t removingLockCount);
  static void endAllPreviousLocksOfReason(OptionalString reason, OptionalString clientName,
                                          const Ref<ZVAutoAssetSelector>& selector,
                                          SelectorCompletion completion);
  static Ref<Error> endAllPreviousLocksOfReasonSync(OptionalString reason,
                                                    OptionalString clientName,
                                                    const Ref<ZVAutoAssetSelector>& selector);
  static void endAllPreviousLocksOfSelector(const Ref<ZVAutoAssetSelector>& selector,
                                            OptionalString clientName,
                                            SelectorCompletion completion);
  static Ref<Error> endAllPreviousLocksOfSelectorSync(const Ref<ZVAutoAssetSelector>& selector,
                                                      OptionalString clientName);

  static void cancelActivityForSelector(const Ref<ZVAutoAssetSelector>& selector,
                                        SelectorCompletion completion);
  static Ref<Error> cancelActivityForSelectorSync(const Ref<ZVAutoAssetSelector>& selector);

  static void eliminateAllForSelector(const Ref<ZVAutoAssetSelector>& selector,
                                      SelectorCompletion completion);
  static Ref<Error> eliminateAllForSelectorSync(const Ref<ZVAutoAssetSelector>& selector);
  /// Its selector has the specifier "ZVAutoAsset-all-asset-specifiers".
  static void eliminateAllForAssetType(OptionalString assetType, SelectorCompletion completion);
  static Ref<Error> eliminateAllForAssetTypeSync(OptionalString assetType);
  static void eliminatePromotedNeverLockedForSelector(const Ref<ZVAutoAssetSelector>& selector,
                                                      SelectorCompletion completion);
  static Ref<Error> eliminatePromotedNeverLockedForSelectorSync(
      const Ref<ZVAutoAssetSelector>& selector);
  /// @}

  /// @name Older forms without a client name
  /// They send nothing and always fail: those with a reason with ZVAutoAssetErrorMissingParameter,
  /// the others with ZVAutoAssetErrorNotImplemented.
  /// @{
  static void endPreviousLocksOfReason(OptionalString reason,
                                       const Ref<ZVAutoAssetSelector>& selector,
                                       std::int64_t removingLockCount,
                                       SelectorCompletion completion);
  static Ref<Error> endPreviousLocksOfReasonSync(OptionalString reason,
                                                 const Ref<ZVAutoAssetSelector>& selector,
                                                 std::int64_t removingLockCount);
  static void endAllPreviousLocksOfReason(OptionalString reason,
                                          const Ref<ZVAutoAssetSelector>& selector,
                                          SelectorCompletion completion);
  static Ref<Error> endAllPreviousLocksOfReasonSync(OptionalString reason,
                                                    const Ref<ZVAutoAssetSelector>& selector);
  static void endAllPreviousLocksOfSelector(const Ref<ZVAutoAssetSelector>& selector,
                                            SelectorCompletion completion);
  static Ref<Error> endAllPreviousLocksOfSelectorSync(const Ref<ZVAutoAssetSelector>& selector);
  /// @}

  /// @name Staging content ahead of a software update
  /// The operations on groups need the strings "OSVersion" and "Build" and the array "GroupNames"
  /// in `updateAttributes`, and their asynchronous forms "TrainName" and "RestoreVersion" as well.
  /// Without them they fail with ZVAutoAssetErrorMissingParameter, and write no other
  /// out-argument than the error. Progress runs on defaultDispatchQueue().
  /// @{

  /// Gives, by group, the attributes of what can be staged and the bytes that would take.
  static void stageDetermineGroupsAvailableForUpdate(
      const std::optional<Dictionary>& updateAttributes, GroupsCompletion completion);
  static std::optional<Dictionary> stageDetermineGroupsAvailableForUpdateSync(
      const std::optional<Dictionary>& updateAttributes,
      std::optional<Dictionary>* totalExpectedBytes = nullptr, Ref<Error>* error = nullptr);

  /// The same without groups. The update's attributes travel in the staging record's
  /// `allAvailableForStagingAttributes`, not in its `updateAttributes`.
  static void stageDetermineAllAvailableForUpdate(const std::optional<Dictionary>& updateAttributes,
                                                  StageAvailableCompletion completion);
  static std::optional<Dictionary> stageDetermineAllAvailableForUpdateSync(
      const std::optional<Dictionary>& updateAttributes,
      std::uint64_t* totalExpectedBytes = nullptr, Ref<Error>* error = nullptr);

  static void stageDetermineAllAvailable(const OptionalString& targetOSVersion,
                                         const OptionalString& targetBuildVersion,
                                         StageAvailableCompletion completion);
  static std::optional<Dictionary> stageDetermineAllAvailableSync(
      const OptionalString& targetOSVersion, const OptionalString& targetBuildVersion,
      std::uint64_t* totalExpectedBytes = nullptr, Ref<Error>* error = nullptr);

  /// Gives, by group, the bytes and the number of assets that were staged.
  static void stageDownloadGroups(const std::optional<Dictionary>& updateAttributes,
                                  bool awaitingAllGroups, std::int64_t stagingTimeout,
                                  ProgressCallback progress, GroupsCompletion completion);
  static std::optional<Dictionary> stageDownloadGroupsSync(
      const std::optional<Dictionary>& updateAttributes, bool awaitingAllGroups,
      std::int64_t stagingTimeout, std::optional<Dictionary>* byGroupAssetsStaged = nullptr,
      Ref<Error>* error = nullptr, ProgressCallback progress = nullptr);

  static void stageDownloadAll(std::int64_t stagingTimeout, ProgressCallback progress,
                               StageDownloadCompletion completion);
  static std::uint64_t stageDownloadAllSync(std::int64_t stagingTimeout,
                                            std::int64_t* assetsSuccessfullyStaged = nullptr,
                                            Ref<Error>* error = nullptr,
                                            ProgressCallback progress = nullptr);

  static void stageCancelOperation(ErrorCompletion completion);
  static Ref<Error> stageCancelOperationSync();
  static void stagePurgeAll(ErrorCompletion completion);
  static Ref<Error> stagePurgeAllSync();
  static void stageEraseAll(ErrorCompletion completion);
  static Ref<Error> stageEraseAllSync();

  /// The selector by which staging and suspension requests name the update that they are about.
  static Ref<ZVAutoAssetSelector> assetSelectorForAssetTargetOSVersion(
      const OptionalString& targetOSVersion, const OptionalString& targetBuildVersion);
  /// @}

  /// @name Suspending auto-asset activity for a software update
  /// These make their request even when the completion is empty. A failure gives false, 0 bytes or
  /// the status "Unknown".
  /// @{
  static void estimateEvictableBytesForSoftwareUpdateWithCompletion(EstimateCompletion completion);
  static bool estimateEvictableBytesForSoftwareUpdateSyncWithReturnEvictableBytesPtr(
      std::uint64_t* evictableBytes, Ref<Error>* error = nullptr);

  static void suspendForSoftwareUpdateWithNeededBytes(std::uint64_t neededBytes,
                                                      SuccessCompletion completion);
  static bool suspendForSoftwareUpdateSyncWithNeededBytes(std::uint64_t neededBytes,
                                                          Ref<Error>* error = nullptr);

  static void resumeFromSoftwareUpdateWithCompletion(SuccessCompletion completion);
  static bool resumeFromSoftwareUpdateSyncWithReturnResumeErrorPtr(Ref<Error>* error = nullptr);

  static void suspendResumeStatusForSoftwareUpdateWithCompletion(
      SuspensionStatusCompletion completion);
  static ZVAutoAssetSuspendResumeForSoftwareUpdateStatus
  suspendResumeStatusForSoftwareUpdateSyncWithReturnStatusErrorPtr(Ref<Error>* error = nullptr);
  /// @}

  /// @name What all handles of a process share
  /// @{
  static const Ref<Queue>& defaultDispatchQueue();
  static const Uuid& frameworkInstanceUUID();
  /// Acts once in a process, as does logZVAutoAssetVersion(). Making a handle calls both.
  static void frameworkInstanceSetLogDomain();
  static void logZVAutoAssetVersion();
  /// Whether the service has finished its start-up work since the device was booted.
  static bool hasStartupActivatedCompletedOnce();

  /// Sets the shared connection up, as the first request would. The service need not be running.
  /// A failure is final: every later request fails with the same error.
  static Ref<Error> setupConnectionState();
  /// The same, but calls `completion` with the error before it returns, under no lock: an exception
  /// from it reaches the caller.
  static void connectToServerFrameworkCompletion(const ErrorCompletion& completion);
  /// @}

  /// How a request names this handle; null when the set-up has failed.
  Ref<ZVAutoAssetInfoInstance> infoInstance() const;
  /// The same with contentLockedSelector(), when there is one.
  Ref<ZVAutoAssetInfoInstance> lockedInfoInstance() const;

 private:
  struct Content {
    std::int32_t locks = 0;
    Ref<ZVAutoAssetSelector> lockedSelector;
    OptionalString lockedReason;
    std::optional<Url> url;
    std::optional<Dictionary> attributes;
  };

  void code(Coder& coder) override;

  template <class T>
  ORVANE_HIDDEN T get(T Content::*field) const;
  template <class T>
  ORVANE_HIDDEN void set(T Content::*field, T value);
  ORVANE_HIDDEN Content snapshot() const;
  ORVANE_HIDDEN std::string summaryWith(const Content& content) const;

  // The requests whose replies change the handle.
  ORVANE_HIDDEN Call<Ref<ZVAutoAssetSelector>, bool, std::optional<Dictionary>> _checkForNewer(
      OptionalString reason, Ref<ZVAutoAssetPolicy> usagePolicy, std::int64_t timeout);
  ORVANE_HIDDEN Call<Ref<ZVAutoAssetSelector>, std::optional<Dictionary>> _determineIfAvailable(
      OptionalString reason, std::int64_t timeout);
  ORVANE_HIDDEN Call<Ref<ZVAutoAssetSelector>, bool, std::optional<Url>, Ref<ZVAutoAssetStatus>>
  _lockContent(OptionalString reason, Ref<ZVAutoAssetPolicy> usagePolicy, std::int64_t timeout,
               ProgressCallback progress, Ref<Queue> progressQueue);
  ORVANE_HIDDEN Call<Ref<ZVAutoAssetSelector>> _endLockUsage(OptionalString reason);
  ORVANE_HIDDEN void _successEndLockUsage();

  OptionalString clientName_;
  Ref<ZVAutoAssetSelector> selector_;
  OptionalString category_;
  Ref<Queue> completionQueue_ = defaultDispatchQueue();

  /// What infoInstance() gives: all it holds is fixed once the handle is made.
  mutable std::once_flag instanceOnce_;
  mutable Ref<ZVAutoAssetInfoInstance> instance_;

  mutable std::mutex contentMutex_;
  Content content_;
};

}  // namespace orvane
