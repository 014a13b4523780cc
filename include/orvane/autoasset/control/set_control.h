#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/autoasset/control/set_overview.h"
#include "orvane/autoasset/control/set_summary.h"
#include "orvane/autoasset/sets/instance_descriptor.h"
#include "orvane/autoasset/sets/lock_tracker.h"
#include "orvane/export.h"
#include "orvane/platform/object/error.h"
#include "orvane/platform/queue/queue.h"

namespace orvane {

/// The diagnostic client for auto-asset sets. Safe on any thread.
///
/// Its requests block, fail and hand on arrays as those of ZVAutoAssetControl do, but the two
/// classes share no connection, queue or identifier.
class ORVANE_EXPORT ZVAutoAssetSetControl final {
 public:
  /// The names that a report is limited to; none means all, and an empty list is a limit too.
  using Filter = std::optional<std::vector<std::string>>;

  /// @name Job summaries
  /// Arrays of ZVAutoAssetSetSummary.
  /// @{
  static std::optional<Array> knownAssetSetSummary(bool clearingAfter,
                                                   const Filter& limitedToSetIdentifiers,
                                                   Ref<Error>* error = nullptr);
  static std::optional<Array> knownAssetSetSummary(bool clearingAfter,
                                                   Ref<Error>* error = nullptr) {
    return knownAssetSetSummary(clearingAfter, std::nullopt, error);
  }

  static std::optional<Array> stagedAssetSetSummary(bool clearingAfter,
                                                    const Filter& limitedToSetIdentifiers,
                                                    Ref<Error>* error = nullptr);
  static std::optional<Array> stagedAssetSetSummary(bool clearingAfter,
                                                    Ref<Error>* error = nullptr) {
    return stagedAssetSetSummary(clearingAfter, std::nullopt, error);
  }

  static std::optional<Array> activeSetJobSummary(bool clearingAfter,
                                                  const Filter& limitedToSetIdentifiers,
                                                  Ref<Error>* error = nullptr);
  static std::optional<Array> activeSetJobSummary(bool clearingAfter, Ref<Error>* error = nullptr) {
    return activeSetJobSummary(clearingAfter, std::nullopt, error);
  }

  static std::optional<Array> scheduledSetJobSummary(bool clearingAfter,
                                                     const Filter& limitedToSetIdentifiers,
                                                     Ref<Error>* error = nullptr);
  static std::optional<Array> scheduledSetJobSummary(bool clearingAfter,
                                                     Ref<Error>* error = nullptr) {
    return scheduledSetJobSummary(clearingAfter, std::nullopt, error);
  }
  /// @}

  /// @name The lock summary
  /// An array that describes locks with ZVAutoAssetSetLockTracker.
  /// @{
  static std::optional<Array> lockedAssetSetSummary(bool clearingAfter,
                                                    const Filter& limitedToSetIdentifiers,
                                                    Ref<Error>* error = nullptr);
  static std::optional<Array> lockedAssetSetSummary(bool clearingAfter,
                                                    Ref<Error>* error = nullptr) {
    return lockedAssetSetSummary(clearingAfter, std::nullopt, error);
  }
  /// @}

  /// @name The overview
  /// An array of ZVAutoAssetSetOverview.
  /// @{
  static std::optional<Array> assetSetsOverview(const Filter& limitedToClientDomains,
                                                const Filter& limitedToSetIdentifiers,
                                                Ref<Error>* error = nullptr);
  static std::optional<Array> assetSetsOverview(Ref<Error>* error = nullptr) {
    return assetSetsOverview(std::nullopt, std::nullopt, error);
  }
  /// @}

  static Ref<ZVAutoAssetSetInstanceDescriptor> assetSetDescriptorInfo(
      const OptionalString& atomicInstance, Ref<Error>* error = nullptr);

  /// The instance that all requests name as their sender.
  static const Ref<ZVAutoAssetSetControl>& autoAssetSetControl();
  static Ref<ZVAutoAssetSetControl> init();

  /// Offered to callers; no operation uses it.
  static const Ref<Queue>& defaultDispatchQueue();
  /// The client identifier of this class's messages, made once for the process.
  static const Uuid& frameworkInstanceUUID();
  /// Points the support library's log at this class, the first time only.
  static void frameworkInstanceSetLogDomain();

  std::string_view controlClientDomainName() const { return "com.torvex.Orvane.AutoSetControl"; }
  std::string_view controlClientName() const { return "auto-set-control-client"; }
  const std::string& controlClientProcessName() const { return processName_; }
  std::int64_t controlClientProcessID() const { return processID_; }

  /// Sets the class's connection up, as its first request would, and calls `completion` with the
  /// outcome before returning, under no lock: an exception from it reaches the caller.
  void connectToServerFrameworkCompletion(const std::function<void(Ref<Error>)>& completion) const;

 private:
  ORVANE_HIDDEN ZVAutoAssetSetControl();

  std::string processName_;
  std::int64_t processID_;
};

}  // namespace orvane
