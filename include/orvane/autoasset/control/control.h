#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/autoasset/control/push_history.h"
#include "orvane/autoasset/control/statistics.h"
#include "orvane/autoasset/control/summary.h"
#include "orvane/autoasset/records/info_control.h"
#include "orvane/autoasset/records/lock_tracker.h"
#include "orvane/autoasset/records/selector.h"
#include "orvane/export.h"
#include "orvane/platform/object/error.h"
#include "orvane/platform/queue/queue.h"

namespace orvane {

/// The administrative and diagnostic client for single auto-assets. Safe on any thread.
///
/// Every request blocks, without a time-out, until the service has answered. Arguments go out
/// unchecked. A failure gives none or 0 with an error, and `error` is cleared on success. If the
/// connection cannot be set up, every request fails with ZVAutoAssetErrorCommunicationFailure.
///
/// `clearingAfter` asks the service to clear what it has reported. Arrays are handed on as the
/// service sent them, so read an element with `Value::object<T>()`, which is null for another
/// class.
class ORVANE_EXPORT ZVAutoAssetControl final {
 public:
  /// The asset types that a summary is limited to; none means all.
  using Filter = std::optional<std::vector<std::string>>;

  static Ref<ZVAutoAssetControlStatistics> controlStatistics(bool clearingAfter,
                                                             Ref<Error>* error = nullptr);

  /// @name Job summaries
  /// Arrays of ZVAutoAssetSummary.
  /// @{
  static std::optional<Array> availableForStagingAssetSummary(Ref<Error>* error = nullptr);

  static std::optional<Array> knownAssetSummary(bool clearingAfter,
                                                const Filter& limitedToAssetTypes,
                                                Ref<Error>* error = nullptr);
  static std::optional<Array> knownAssetSummary(bool clearingAfter, Ref<Error>* error = nullptr) {
    return knownAssetSummary(clearingAfter, std::nullopt, error);
  }

  static std::optional<Array> stagedAssetSummary(bool clearingAfter,
                                                 const Filter& limitedToAssetTypes,
                                                 Ref<Error>* error = nullptr);
  static std::optional<Array> stagedAssetSummary(bool clearingAfter, Ref<Error>* error = nullptr) {
    return stagedAssetSummary(clearingAfter, std::nullopt, error);
  }

  static std::optional<Array> activeJobSummary(bool clearingAfter,
                                               const Filter& limitedToAssetTypes,
                                               Ref<Error>* error = nullptr);
  static std::optional<Array> activeJobSummary(bool clearingAfter, Ref<Error>* error = nullptr) {
    return activeJobSummary(clearingAfter, std::nullopt, error);
  }

  static std::optional<Array> scheduledJobSummary(bool clearingAfter,
                                                  const Filter& limitedToAssetTypes,
                                                  Ref<Error>* error = nullptr);
  static std::optional<Array> scheduledJobSummary(bool clearingAfter, Ref<Error>* error = nullptr) {
    return scheduledJobSummary(clearingAfter, std::nullopt, error);
  }
  /// @}

  /// @name The lock summary
  /// An array that describes locks with ZVAutoAssetLockTracker.
  /// @{
  static std::optional<Array> lockedAssetSummary(bool clearingAfter,
                                                 const Filter& limitedToAssetTypes,
                                                 Ref<Error>* error = nullptr);
  static std::optional<Array> lockedAssetSummary(bool clearingAfter, Ref<Error>* error = nullptr) {
    return lockedAssetSummary(clearingAfter, std::nullopt, error);
  }
  /// @}

  /// @name Forced operations
  /// Each returns its error, or null. A null selector stands for **all** assets, except that
  /// forceGlobalAbandon() sends it as it is.
  /// @{
  static Ref<Error> forceGlobalUnlock(const Ref<ZVAutoAssetSelector>& selector);
  static Ref<Error> forceGlobalForget(const Ref<ZVAutoAssetSelector>& selector);
  static Ref<Error> forceGlobalPurge(const Ref<ZVAutoAssetSelector>& selector, bool forcingUnlock);
  static Ref<Error> forceGlobalAbandon(const Ref<ZVAutoAssetSelector>& selector);
  /// @}

  /// Returns the bytes that the purge service could reclaim.
  static std::int64_t simulatePurgewellDetermineReclaimableSpace(const OptionalString& volume,
                                                                 std::int32_t urgency,
                                                                 Ref<Error>* error = nullptr);
  /// Returns the bytes that were reclaimed.
  static std::int64_t simulatePurgewellReclaimSpace(const OptionalString& volume,
                                                    std::int32_t urgency,
                                                    std::int64_t targetingPurgeAmount,
                                                    Ref<Error>* error = nullptr);
  /// Returns its error, or null. A null selector is sent as it is.
  static Ref<Error> simulateSetJobOperation(ZVAutoAssetSimulateOperation operation,
                                            ZVAutoAssetSimulateEnd endEvent,
                                            const Ref<ZVAutoAssetSelector>& selector);

  /// The shared history. Nothing is sent, and neither argument is read or written.
  static const Ref<ZVAutoAssetPushNotificationHistory>& pushNotificationHistory(
      bool clearingAfter = false, Ref<Error>* error = nullptr);

  /// `selector`, or for null a new one that stands for all asset types and all specifiers.
  static Ref<ZVAutoAssetSelector> assetSelectorOrAllSelector(
      const Ref<ZVAutoAssetSelector>& selector);

  /// The instance that all requests name as their sender.
  static const Ref<ZVAutoAssetControl>& autoAssetControl();
  static Ref<ZVAutoAssetControl> init();

  /// Offered to callers; no operation uses it.
  static const Ref<Queue>& defaultDispatchQueue();
  /// The client identifier of this class's messages, made once for the process.
  static const Uuid& frameworkInstanceUUID();
  /// Points the support library's log at this class, the first time only.
  static void frameworkInstanceSetLogDomain();

  std::string_view controlClientName() const { return "auto-control-client"; }
  const std::string& controlClientProcessName() const { return processName_; }
  std::int64_t controlClientProcessID() const { return processID_; }

  /// Sets the class's connection up, as its first request would, and calls `completion` with the
  /// outcome before returning, under no lock: an exception from it reaches the caller.
  void connectToServerFrameworkCompletion(const std::function<void(Ref<Error>)>& completion) const;

 private:
  ORVANE_HIDDEN ZVAutoAssetControl();

  std::string processName_;
  std::int64_t processID_;
};

}  // namespace orvane
