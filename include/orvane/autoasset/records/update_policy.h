/*
 * Holds the settings of one update policy as a record, most of them public members that callers
 * assign directly once the factory has taken the name and asset type. Those two and the category
 * list are private behind read-only accessors. Assignment checks nothing, so keeping related
 * members consistent, such as a default and its maximum, is up to whoever sets them.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// The service's policy for checking and downloading one asset type, or all of them. Only the
/// service interprets it. One thread at a time may change it.
class ORVANE_EXPORT ZVAutoAssetUpdatePolicy final : public Record<ZVAutoAssetUpdatePolicy> {
 public:
  // In seconds: 604800 is 7 * 86400, so one week between checks, against a two-minute timeout for
  // the check.
  std::int64_t checkForNewerIntervalSecs = 604800;
  std::int64_t checkForNewerTimeoutSecs = 120;
  bool checkForNewerAsUserInitiated = false;
  bool checkForNewerWithoutRampEnabled = false;

  bool newerFoundAutoDownloadPostponed = false;
  std::int64_t newerFoundAutoDownloadJitterSecs = 600;
  // One week here, but one day (86400) for a download that the user initiated.
  std::int64_t newerFoundAutoDownloadTimeoutSecs = 604800;
  std::int64_t newerFoundUserInitiatedDownloadTimeoutSecs = 86400;

  bool revokeIgnoredForUnlockedPurge = false;
  bool revokeIgnoredForLockedContent = false;
  bool revokeTriggersLockedPurge = false;

  bool allowInterestAcrossTermination = false;
  bool allowLockAcrossTermination = false;
  bool allowLockAcrossReboot = false;
  bool allowLockAcrossOTAUpdate = false;
  bool allowLockOfRevokedContent = false;
  bool allowLockWhenFilesystemSpaceCritical = false;
  std::int64_t defaultUnlockAfterUsageSecs = 900;
  std::int64_t maximumUnlockAfterUsageSecs = 86400;
  std::int64_t defaultPreventGarbageCollectionSecs = 900;
  // Equal to the default above, so raising that default alone, say to 1800, would put it past this
  // maximum. The unlock pair has room: 900 against 86400.
  std::int64_t maximumPreventGarbageCollectionSecs = 900;
  std::optional<Dictionary> additionalUpdatePolicyControl;

  bool allowAutoCheckForNewerWhenBatteryLow = false;
  bool allowAutoCheckForNewerWhenCPUHigh = false;
  bool allowAutoCheckForNewerOverExpensive = false;
  bool allowAutoDownloadWhenBatteryLow = false;
  bool allowAutoDownloadWhenCPUHigh = false;

  // The sense flips from the `allow` members: false here means not blocked, whereas false there
  // means not allowed.
  bool blockIfBeforeFirstUnlock = false;
  bool blockAutoCheckForNewerOverCellular = false;
  bool blockAutoDownloadOverCellular = false;
  bool blockUserInitiatedDownloadOverCellular = false;
  bool blockUserInitiatedDownloadWhenBatteryLow = false;
  bool blockUserInitiatedDownloadWhenCPUHigh = false;
  bool blockUserInitiatedDownloadOverExpensive = false;
  bool downloadWithoutPreferenceForWiFi = false;

  /// @name Limits, which are not archived
  /// @{
  Value limitCellularByRestrictedTimePeriods;
  Value limitWiFiByRestrictedTimePeriods;
  Value limitCellularByFeeAgreement;
  Value limitByNetworkType;
  /// @}

  std::optional<Uuid> assetAudienceUUID;

  static Ref<ZVAutoAssetUpdatePolicy> initUpdatePolicy(OptionalString name,
                                                       OptionalString assetType);

  /// "01:01:01", "2 days 00:00:00", or "DISABLED" for less than a second.
  static std::string activityIntervalString(std::int64_t seconds);

  // This and the next two accessors return references into the record, so copy the value if it
  // must outlive the policy.
  const OptionalString& updatePolicyName() const { return updatePolicyName_; }
  /// None when the policy covers all asset types.
  const OptionalString& assetType() const { return assetType_; }
  /// Only a decoded policy has one.
  const std::optional<std::vector<std::string>>& categoryList() const { return categoryList_; }

  std::string summary() const;
  Dictionary newSummaryDictionary() const;

 private:
  void code(Coder& coder) override;

  OptionalString updatePolicyName_;
  OptionalString assetType_;
  // Absent is distinct from an empty list, so test the optional before reading it.
  std::optional<std::vector<std::string>> categoryList_;
};

}  // namespace orvane
