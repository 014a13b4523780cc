#include "orvane/autoasset/records/update_policy.h"

#include <utility>

#include "orvane/platform/object/format.h"
#include "platform/object/text.h"

namespace orvane {
namespace {

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

constexpr const char* kAllAssetTypes = "ALL-ASSET-TYPES";

}  // namespace

Ref<ZVAutoAssetUpdatePolicy> ZVAutoAssetUpdatePolicy::initUpdatePolicy(OptionalString name,
                                                                       OptionalString assetType) {
  auto policy = std::make_shared<ZVAutoAssetUpdatePolicy>();
  policy->updatePolicyName_ = std::move(name);
  policy->assetType_ = std::move(assetType);
  return policy;
}

std::string ZVAutoAssetUpdatePolicy::activityIntervalString(std::int64_t seconds) {
  if (seconds < 1) {
    return "DISABLED";
  }
  const std::int64_t days = seconds / kDay;
  const std::string time = formatText("%02ld:%02ld:%02ld", seconds % kDay / kHour,
                                      seconds % kHour / kMinute, seconds % kMinute);
  return days == 0 ? time : formatText("%ld day%@ %@", days, days == 1 ? "" : "s", time);
}

std::string ZVAutoAssetUpdatePolicy::summary() const {
  return formatText(
      "[%@(%@)|checkForNewerInterval:%@,newerFoundAutoDownloadJitter:%@,blockIfBeforeFirstUnlock:%@]",
      updatePolicyName_, assetType_.value_or(kAllAssetTypes),
      activityIntervalString(checkForNewerIntervalSecs),
      activityIntervalString(newerFoundAutoDownloadJitterSecs), yOrN(blockIfBeforeFirstUnlock));
}

Dictionary ZVAutoAssetUpdatePolicy::newSummaryDictionary() const {
  return {
      {"updatePolicyName", updatePolicyName_},
      {"assetType", assetType_.value_or(kAllAssetTypes)},
      {"checkForNewerIntervalSecs", activityIntervalString(checkForNewerIntervalSecs)},
      {"newerFoundAutoDownloadJitterSecs",
       activityIntervalString(newerFoundAutoDownloadJitterSecs)},
      {"blockIfBeforeFirstUnlock", yesOrNo(blockIfBeforeFirstUnlock)},
  };
}

void ZVAutoAssetUpdatePolicy::code(Coder& coder) {
  coder.field("updatePolicyName", updatePolicyName_);
  coder.field("assetType", assetType_);
  coder.field("categoryList", categoryList_);
  coder.field("checkForNewerIntervalSecs", checkForNewerIntervalSecs);
  coder.field("checkForNewerTimeoutSecs", checkForNewerTimeoutSecs);
  coder.field("checkForNewerAsUserInitiated", checkForNewerAsUserInitiated);
  coder.field("checkForNewerWithoutRampEnabled", checkForNewerWithoutRampEnabled);
  coder.field("newerFoundAutoDownloadPostponed", newerFoundAutoDownloadPostponed);
  coder.field("newerFoundAutoDownloadJitterSecs", newerFoundAutoDownloadJitterSecs);
  coder.field("newerFoundAutoDownloadTimeoutSecs", newerFoundAutoDownloadTimeoutSecs);
  coder.field("newerFoundUserInitiatedDownloadTimeoutSecs",
              newerFoundUserInitiatedDownloadTimeoutSecs);
  coder.field("revokeIgnoredForUnlockedPurge", revokeIgnoredForUnlockedPurge);
  coder.field("revokeIgnoredForLockedContent", revokeIgnoredForLockedContent);
  coder.field("revokeTriggersLockedPurge", revokeTriggersLockedPurge);
  coder.field("allowInterestAcrossTermination", allowInterestAcrossTermination);
  coder.field("allowLockAcrossTermination", allowLockAcrossTermination);
  coder.field("allowLockAcrossReboot", allowLockAcrossReboot);
  coder.field("allowLockAcrossOTAUpdate", allowLockAcrossOTAUpdate);
  coder.field("allowLockOfRevokedContent", allowLockOfRevokedContent);
  coder.field("allowLockWhenFilesystemSpaceCritical", allowLockWhenFilesystemSpaceCritical);
  coder.field("defaultUnlockAfterUsageSecs", defaultUnlockAfterUsageSecs);
  coder.field("maximumUnlockAfterUsageSecs", maximumUnlockAfterUsageSecs);
  coder.field("defaultPreventGarbageCollectionSecs", defaultPreventGarbageCollectionSecs);
  coder.field("maximumPreventGarbageCollectionSecs", maximumPreventGarbageCollectionSecs);
  coder.field("additionalUpdatePolicyControl", additionalUpdatePolicyControl, attributeClasses());
  coder.field("allowAutoCheckForNewerWhenBatteryLow", allowAutoCheckForNewerWhenBatteryLow);
  coder.field("allowAutoCheckForNewerWhenCPUHigh", allowAutoCheckForNewerWhenCPUHigh);
  coder.field("allowAutoCheckForNewerOverExpensive", allowAutoCheckForNewerOverExpensive);
  coder.field("allowAutoDownloadWhenBatteryLow", allowAutoDownloadWhenBatteryLow);
  coder.field("allowAutoDownloadWhenCPUHigh", allowAutoDownloadWhenCPUHigh);
  coder.field("blockIfBeforeFirstUnlock", blockIfBeforeFirstUnlock);
  coder.field("blockAutoCheckForNewerOverCellular", blockAutoCheckForNewerOverCellular);
  coder.field("blockAutoDownloadOverCellular", blockAutoDownloadOverCellular);
  coder.field("blockUserInitiatedDownloadOverCellular", blockUserInitiatedDownloadOverCellular);
  coder.field("blockUserInitiatedDownloadWhenBatteryLow", blockUserInitiatedDownloadWhenBatteryLow);
  coder.field("blockUserInitiatedDownloadWhenCPUHigh", blockUserInitiatedDownloadWhenCPUHigh);
  coder.field("blockUserInitiatedDownloadOverExpensive", blockUserInitiatedDownloadOverExpensive);
  coder.field("downloadWithoutPreferenceForWiFi", downloadWithoutPreferenceForWiFi);
  coder.field("assetAudienceUUID", assetAudienceUUID);
}

}  // namespace orvane
