#pragma once

#include "orvane/orvane.h"

namespace orvane::fuzz {

/// Some record classes.
template <class... Records>
struct RecordList {
  /// Calls `use.operator()<T>()` for each of them.
  template <class Use>
  static void forEach(Use use) {
    (use.template operator()<Records>(), ...);
  }
};

/// Every class that can travel in an archive. A new record belongs here too.
using EveryRecord = RecordList<
    Error, Predicate, ZVAbsoluteAssetId, ZVAssetDiff, ZVAutoAsset, ZVAutoAssetControlStatistics,
    ZVAutoAssetControlStatisticsByCommand, ZVAutoAssetControlStatisticsBySize,
    ZVAutoAssetInfoControl, ZVAutoAssetInfoDesire, ZVAutoAssetInfoEnd, ZVAutoAssetInfoFound,
    ZVAutoAssetInfoInstance, ZVAutoAssetInfoListen, ZVAutoAssetInfoStaged, ZVAutoAssetInfoStaging,
    ZVAutoAssetLock, ZVAutoAssetLockReason, ZVAutoAssetLockTracker, ZVAutoAssetMonitor,
    ZVAutoAssetNotifications, ZVAutoAssetPolicy, ZVAutoAssetProgress, ZVAutoAssetPushNotification,
    ZVAutoAssetSelector, ZVAutoAssetSet, ZVAutoAssetSetAtomicEntry, ZVAutoAssetSetEntry,
    ZVAutoAssetSetInfoControl, ZVAutoAssetSetInfoDesire, ZVAutoAssetSetInfoEnd,
    ZVAutoAssetSetInfoFound, ZVAutoAssetSetInfoInstance, ZVAutoAssetSetInstanceDescriptor,
    ZVAutoAssetSetLock, ZVAutoAssetSetLockTracker, ZVAutoAssetSetNotifications,
    ZVAutoAssetSetOverview, ZVAutoAssetSetPolicy, ZVAutoAssetSetProgress, ZVAutoAssetSetRapidLock,
    ZVAutoAssetSetStatus, ZVAutoAssetSetSummary, ZVAutoAssetSetTarget, ZVAutoAssetStatus,
    ZVAutoAssetSummary, ZVAutoAssetSuspendResumeForSoftwareUpdateEstimateEvictableBytesResponseInfo,
    ZVAutoAssetSuspendResumeForSoftwareUpdateInfo,
    ZVAutoAssetSuspendResumeForSoftwareUpdateRequestInfo,
    ZVAutoAssetSuspendResumeForSoftwareUpdateResponseInfo,
    ZVAutoAssetSuspendResumeForSoftwareUpdateStatusResponseInfo,
    ZVAutoAssetSuspendResumeForSoftwareUpdateSuspendWithNeededBytesRequestInfo,
    ZVAutoAssetUpdatePolicy, ZVDownloadConfig, ZVDownloadOptions, ZVKivDownloadOptions>;

}  // namespace orvane::fuzz
