/*
 * Runs new, unfilled records of many classes through a coder that keeps the key names and throws
 * the values away, then compares the names with a literal list. keysOf() makes a record through
 * its class object and runs the record's own code() method, which calls back into
 * KeyLister::encode() with its keys. The result is one string with single spaces between the
 * names, so spelling, order and number of keys are checked together. No bytes are written and
 * nothing is decoded.
 */
#include <gtest/gtest.h>

#include "orvane/autoasset/records/info_control.h"
#include "orvane/autoasset/records/info_desire.h"
#include "orvane/autoasset/records/info_end.h"
#include "orvane/autoasset/records/info_found.h"
#include "orvane/autoasset/records/info_instance.h"
#include "orvane/autoasset/records/info_listen.h"
#include "orvane/autoasset/records/info_staged.h"
#include "orvane/autoasset/records/info_staging.h"
#include "orvane/autoasset/records/lock.h"
#include "orvane/autoasset/records/lock_tracker.h"
#include "orvane/autoasset/records/status.h"
#include "orvane/autoasset/records/update_policy.h"

namespace orvane {
namespace {

/// Notes every key that a record offers, with or without a value.
class KeyLister final : public Coder {
 public:
  // code() takes the same coder type for both directions, so the coder has to say that it is
  // encoding; the fields must come out through encode() rather than be filled in.
  KeyLister() : Coder(/*isDecoding=*/false) {}

  std::string keys;

 private:
  // Does not look inside the value, so a nested record would count as one key: clientAssetSelector
  // is listed by its own name, and the keys of the selector do not follow it.
  void encode(std::string_view key, const Value& /*value*/) override {
    // The space goes in front of a name, and the first name gets none because the string is still
    // empty. ZVAutoAssetInfoEnd gives "endLockReason", then "endLockReason endLockCount", with no
    // space at the end to upset the comparison.
    keys.append(keys.empty() ? "" : " ").append(key);
  }
};

template <class T>
std::string keysOf() {
  KeyLister lister;
  // Goes through the class object and not an initialiser, so classes whose initialisers take quite
  // different arguments can share this template.
  T::staticClass().create()->code(lister);
  return lister.keys;
}

// A misspelt key survives every round trip, since the stand-in uses the same classes. The real
// service would miss it.
TEST(ArchiveKeys, AreThoseThatTheServiceKnows) {
  // The table is built in full before the first comparison. A key that is added, removed, renamed
  // or moved in a record's code() needs the same change here. Where a list is split over several
  // literals, the compiler joins them as they stand, so every piece but the last must end in a
  // space; without it two names would run together as
  // checkForNewerIntervalSecscheckForNewerTimeoutSecs.
  const std::pair<std::string, const char*> cases[] = {
      {keysOf<ZVAutoAssetSelector>(),
       "setAtomicInstanceUUID assetType assetSpecifier assetVersion downloadDecryptionKey"},
      {keysOf<ZVAutoAssetPolicy>(),
       "userInitiated waitForNewestSecs interestAcrossTermination lockAcrossTermination lockAcrossReboot lockAcrossOTAUpdate lockInhibitsEmergencyRemoval unlockAfterUsageSecs preventGarbageCollectionSecs additionalPolicyControl"},
      {keysOf<ZVAutoAssetInfoInstance>(),
       "autoAssetClientName clientProcessName clientProcessID clientAssetSelector frameworkInstanceUUID"},
      {keysOf<ZVAutoAssetInfoDesire>(),
       "updateCategoryDesiredByClient clientAssetPolicy checkWaitTimeoutSecs desireReason lockWaitTimeoutSecs downloadProgressDesired"},
      {keysOf<ZVAutoAssetInfoEnd>(), "endLockReason endLockCount"},
      {keysOf<ZVAutoAssetInfoControl>(),
       "clearingAfter forceUnlock limitedToAssetTypes volumeToReclaim purgewellUrgency targetingPurgeAmount simulateOperation simulateEnd"},
      {keysOf<ZVAutoAssetInfoFound>(),
       "fullAssetSelector localContentURL assetAttributes currentStatus"},
      {keysOf<ZVAutoAssetInfoStaging>(),
       "updateAttributes byGroupAvailableForStagingAttributes allAvailableForStagingAttributes byGroupTotalExpectedBytes totalExpectedBytes"},
      {keysOf<ZVAutoAssetInfoStaged>(),
       "totalStagedBytes assetsSuccessfullyStaged byGroupTotalStagedBytes byGroupAssetsSuccessfullyStaged"},
      {keysOf<ZVAutoAssetUpdatePolicy>(),
       "updatePolicyName assetType categoryList checkForNewerIntervalSecs "
       "checkForNewerTimeoutSecs checkForNewerAsUserInitiated "
       "checkForNewerWithoutRampEnabled newerFoundAutoDownloadPostponed "
       "newerFoundAutoDownloadJitterSecs newerFoundAutoDownloadTimeoutSecs "
       "newerFoundUserInitiatedDownloadTimeoutSecs revokeIgnoredForUnlockedPurge "
       "revokeIgnoredForLockedContent revokeTriggersLockedPurge "
       "allowInterestAcrossTermination allowLockAcrossTermination allowLockAcrossReboot "
       "allowLockAcrossOTAUpdate allowLockOfRevokedContent "
       "allowLockWhenFilesystemSpaceCritical defaultUnlockAfterUsageSecs "
       "maximumUnlockAfterUsageSecs defaultPreventGarbageCollectionSecs "
       "maximumPreventGarbageCollectionSecs additionalUpdatePolicyControl "
       "allowAutoCheckForNewerWhenBatteryLow allowAutoCheckForNewerWhenCPUHigh "
       "allowAutoCheckForNewerOverExpensive allowAutoDownloadWhenBatteryLow "
       "allowAutoDownloadWhenCPUHigh blockIfBeforeFirstUnlock "
       "blockAutoCheckForNewerOverCellular blockAutoDownloadOverCellular "
       "blockUserInitiatedDownloadOverCellular blockUserInitiatedDownloadWhenBatteryLow "
       "blockUserInitiatedDownloadWhenCPUHigh blockUserInitiatedDownloadOverExpensive "
       "downloadWithoutPreferenceForWiFi assetAudienceUUID"},
      {keysOf<ZVAutoAssetNotifications>(),
       "newerVersionDiscovered checkForNewerFailure contentAvailableForUse contentVersionRevoked lockUsageCheck filesystemSpaceCritical assetPurged downloadPending downloadProgress downloadAbandoned"},
      {keysOf<ZVAutoAssetProgress>(),
       "totalExpectedBytes totalWrittenBytes isStalled expectedTimeRemainingSecs"},
      {keysOf<ZVAutoAssetStatus>(),
       "assetSelector notifications availableForUseAttributes newerVersionAttributes neverBeenLocked downloadUserInitiated downloadProgress downloadedNetworkBytes downloadedFilesystemBytes downloadedAsPatch patchedFromBaseSelector patchedFromBaseFilesystemBytes patchingAttempted stagedPriorToAvailable stagedFromOSVersion stagedFromBuildVersion currentLockUsage availableForUseError patchingAttemptError newerVersionError"},
      {keysOf<ZVAutoAssetInfoListen>(), "activeNotifications"},
      {keysOf<ZVAutoAssetLockReason>(), "autoAssetClientName lockReason"},
      {keysOf<ZVAutoAssetLock>(),
       "fullAssetSelector localContentURL inhibitedFromEmergencyRemoval lockReasons"},
      {keysOf<ZVAutoAssetLockTracker>(),
       "clientLockReason clientProcessName clientProcessID lockUsagePolicy activeLockCount maximumLockCount totalLockCount continueLockCount firstLockTimestamp lastRefreshTimestamp"},
  };
  for (const auto& [keys, expected] : cases) {
    // A mismatch is reported and the loop goes on, so one run shows the state of all the listed
    // records.
    EXPECT_EQ(keys, expected);
  }
}

}  // namespace
}  // namespace orvane
