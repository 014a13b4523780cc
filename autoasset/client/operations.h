#pragma once

#include "autoasset/records/operation.h"

/// The requests of ZVAutoAsset.
namespace orvane::client {

inline constexpr Operation kInterestInContent{
    .request = "ZV-AUTO:INTEREST_IN_CONTENT",
    .name = "interestInContent",
    .errorOperation = "auto(interestInContent)",
    .success = "_successInterestInContent",
    .failure = "_failedInterestInContent",
};

inline constexpr Operation kCheckForNewer{
    .request = "ZV-AUTO:CHECK_FOR_NEWER",
    .name = "checkForNewer",
    .errorOperation = "auto(checkForNewer)",
    .success = "_successCheckForNewer",
    .failure = "_failedCheckForNewer",
};

inline constexpr Operation kDetermineIfAvailable{
    .request = "ZV-AUTO:DETERMINE_IF_AVAILABLE",
    .name = "determineIfAvailable",
    .errorOperation = "auto(determineIfAvailable)",
    .success = "_successDetermineIfAvailable",
    .failure = "_failedDetermineIfAvailable",
};

inline constexpr Operation kCurrentStatus{
    .request = "ZV-AUTO:CURRENT_STATUS",
    .name = "currentStatus",
    .errorOperation = "auto(currentStatus)",
    .success = "_successCurrentStatus",
    .failure = "_failedCurrentStatus",
};

inline constexpr Operation kLockContent{
    .request = "ZV-AUTO:LOCK_CONTENT",
    .name = "lockContent",
    .errorOperation = "auto(lockContent)",
    .success = "_successLockContent",
    .failure = "_failedLockContent",
};

inline constexpr Operation kMapLockedContent{
    .request = "ZV-AUTO:MAP_LOCKED_CONTENT_TO_FARHOLD",
    .name = "mapLockedContent",
    .errorOperation = "auto(lockContent)",
    .success = "_successMapLockedContent",
    .failure = "_failedMapLockedContent",
};

inline constexpr Operation kContinueLockUsage{
    .request = "ZV-AUTO:CONTINUE_LOCK_USAGE",
    .name = "continueLockUsage",
    .errorOperation = "auto(continueLockUsage)",
    .success = "_successContinueLockUsage",
    .failure = "_failedContinueLockUsage",
};

inline constexpr Operation kEndLockUsage{
    .request = "ZV-AUTO:END_LOCK_USAGE",
    .name = "endLockUsage",
    .errorOperation = "auto(endLockUsage)",
    .success = "_successEndLockUsage",
    .failure = "_failedEndLockUsage",
};

inline constexpr Operation kEndPreviousLocks{
    .request = "ZV-AUTO:END_PREVIOUS_LOCKS",
    .name = "endPreviousLocksOfReason",
    .errorOperation = "auto(endLockUsage)",
    .success = "_successEndLockUsage",
    .failure = "_failedEndLockUsage",
};

inline constexpr Operation kEndAllPreviousLocks{
    .request = "ZV-AUTO:END_ALL_PREVIOUS_LOCKS",
    .name = "endAllPreviousLocksOfReason",
    .errorOperation = "auto(endLockUsage)",
    .success = "_successEndLockUsage",
    .failure = "_failedEndLockUsage",
};

inline constexpr Operation kCancelActivity{
    .request = "ZV-AUTO:CANCEL_ACTIVITY_FOR_SELECTOR",
    .name = "cancelActivityForSelector",
    .errorOperation = "auto(cancelActivity)",
    .success = "_successCancelActivity",
    .failure = "_failedCancelActivity",
};

inline constexpr Operation kEliminateAllForSelector{
    .request = "ZV-AUTO:ELIMINATE_ALL_FOR_SELECTOR",
    .name = "eliminateAllForSelector",
    .errorOperation = "auto(eliminateAll)",
    .success = "_successEliminate",
    .failure = "_failedEliminate",
};

inline constexpr Operation kEliminateAllForAssetType{
    .request = "ZV-AUTO:ELIMINATE_ALL_FOR_ASSET_TYPE",
    .name = "eliminateAllForAssetType",
    .errorOperation = "auto(eliminateAll)",
    .success = "_successEliminate",
    .failure = "_failedEliminate",
};

inline constexpr Operation kEliminatePromotedNeverLocked{
    .request = "ZV-AUTO:ELIMINATE_PROMOTED_NEVER_LOCKED_FOR_SELECTOR",
    .name = "eliminatePromotedNeverLockedForSelector",
    .errorOperation = "auto(eliminateAll)",
    .success = "_successEliminate",
    .failure = "_failedEliminate",
};

inline constexpr Operation kStageDetermineGroups{
    .request = "ZV-AUTO-STAGE:DETERMINE_GROUPS_AVAILABLE_FOR_UPDATE",
    .name = "stageDetermineGroupsAvailableForUpdate",
    .errorOperation = "auto(stageDetermineGroupsAvailableForUpdate)",
    .success = "_successStageDetermineGroupsAvailableForUpdate",
    .failure = "_failedStageDetermineGroupsAvailableForUpdate",
};

inline constexpr Operation kStageDetermineAllForUpdate{
    .request = "ZV-AUTO-STAGE:DETERMINE_ALL_AVAILABLE_FOR_UPDATE",
    .name = "stageDetermineAllAvailableForUpdate",
    .errorOperation = "auto(stageDetermineAllAvailable)",
    .success = "_successStageDetermineAllAvailable",
    .failure = "_failedStageDetermineAllAvailable",
};

inline constexpr Operation kStageDetermineAll{
    .request = "ZV-AUTO-STAGE:DETERMINE_ALL_AVAILABLE",
    .name = "stageDetermineAllAvailable",
    .errorOperation = "auto(stageDetermineAllAvailable)",
    .success = "_successStageDetermineAllAvailable",
    .failure = "_failedStageDetermineAllAvailable",
};

inline constexpr Operation kStageDownloadGroups{
    .request = "ZV-AUTO-STAGE:DOWNLOAD_GROUPS",
    .name = "stageDownloadGroups",
    .errorOperation = "auto(stageDownloadGroups)",
    .success = "_successStageDownloadGroups",
    .failure = "_failedStageDownloadGroups",
};

inline constexpr Operation kStageDownloadAll{
    .request = "ZV-AUTO-STAGE:DOWNLOAD_ALL",
    .name = "stageDownloadAll",
    .errorOperation = "auto(stageDownloadAll)",
    .success = "_successStageDownloadAll",
    .failure = "_failedStageDownloadAll",
};

inline constexpr Operation kStageCancelOperation{
    .request = "ZV-AUTO-STAGE:CANCEL_OPERATION",
    .name = "stageCancelOperation",
    .errorOperation = "auto(stageCancelOperation)",
    .success = "_successStageCancelOperation",
    .failure = "_failedStageCancelOperation",
};

inline constexpr Operation kStagePurgeAll{
    .request = "ZV-AUTO-STAGE:PURGE_ALL",
    .name = "stagePurgeAll",
    .errorOperation = "auto(stagePurgeAll)",
    .success = "_successStagePurgeAll",
    .failure = "_failedStagePurgeAll",
};

inline constexpr Operation kStageEraseAll{
    .request = "ZV-AUTO-STAGE:ERASE_ALL",
    .name = "stageEraseAll",
    .errorOperation = "auto(stageEraseAll)",
    .success = "_successStageEraseAll",
    .failure = "_failedStageEraseAll",
};

inline constexpr Operation kEstimateEvictableBytes{
    .request = "ZV-AUTO-SUSPEND-RESUME-SU:EVICTABLE_BYTES",
    .errorOperation = "ZV-auto(suspend-resume-su-estimateEvictableBytes)",
};

inline constexpr Operation kSuspend{
    .request = "ZV-AUTO-SUSPEND-RESUME-SU:SUSPEND",
    .errorOperation = "suspendWithNeededBytes",
};

inline constexpr Operation kResume{
    .request = "ZV-AUTO-SUSPEND-RESUME-SU:RESUME",
    .errorOperation = "resume",
};

inline constexpr Operation kSuspensionStatus{
    .request = "ZV-AUTO-SUSPEND-RESUME-SU:STATUS",
    .errorOperation = "status",
};

inline constexpr const Operation* kOperations[] = {
    &kInterestInContent,
    &kCheckForNewer,
    &kDetermineIfAvailable,
    &kCurrentStatus,
    &kLockContent,
    &kMapLockedContent,
    &kContinueLockUsage,
    &kEndLockUsage,
    &kEndPreviousLocks,
    &kEndAllPreviousLocks,
    &kCancelActivity,
    &kEliminateAllForSelector,
    &kEliminateAllForAssetType,
    &kEliminatePromotedNeverLocked,
    &kStageDetermineGroups,
    &kStageDetermineAllForUpdate,
    &kStageDetermineAll,
    &kStageDownloadGroups,
    &kStageDownloadAll,
    &kStageCancelOperation,
    &kStagePurgeAll,
    &kStageEraseAll,
    &kEstimateEvictableBytes,
    &kSuspend,
    &kResume,
    &kSuspensionStatus,
};

}  // namespace orvane::client
