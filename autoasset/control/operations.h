#pragma once

#include "autoasset/control/control_request.h"
#include "orvane/autoasset/control/statistics.h"
#include "orvane/autoasset/records/info_control.h"
#include "orvane/autoasset/sets/instance_descriptor.h"

namespace orvane::control {

inline constexpr Handlers kPlainHandlers{"_successControl", "_failedControl"};
inline constexpr Handlers kStatisticsHandlers{"_successControlStatistics",
                                              "_failedControlStatistics"};
inline constexpr Handlers kSummaryHandlers{"_successControlSummary", "_failedControlSummary"};
inline constexpr Handlers kLockSummaryHandlers{"_successControlLockSummary",
                                               "_failedControlLockSummary"};
inline constexpr Handlers kPurgewellHandlers{"_successSimulatePurgewellOperation",
                                             "_failedSimulatePurgewellOperation"};
inline constexpr Handlers kOverviewHandlers{"_successControlOverview", "_failedControlOverview"};
inline constexpr Handlers kInstanceInfoHandlers{"_successControlInstanceInfo",
                                                "_failedControlInstanceInfo"};

inline constexpr ReplyValue kPurgewellResults{
    "control",
    isRecord<ZVAutoAssetInfoControl>,
    "no control results information provided by server",
    ZVAutoAssetErrorMissingReference,
};

/// @name The requests of ZVAutoAssetControl
/// @{
inline constexpr ControlOperation kControlStatistics{
    "ZV-AUTO-CONTROL:CONTROL_STATISTICS",
    "controlStatistics",
    kStatisticsHandlers,
    {"controlStatistics", isRecord<ZVAutoAssetControlStatistics>,
     "no control-statistics provided by server"},
};
inline constexpr ControlOperation kKnownAssetSummary{
    "ZV-AUTO-CONTROL:KNOWN_ASSET_SUMMARY",
    "knownAssetSummary",
    kSummaryHandlers,
    {"jobSummary", isArray, "no known-asset-summary provided by server"},
};
inline constexpr ControlOperation kAvailableForStagingAssetSummary{
    "ZV-AUTO-CONTROL:AVAILABLE_FOR_STAGING_ASSET_SUMMARY",
    "availableForStagingAssetSummary",
    kSummaryHandlers,
    {"jobSummary", isArray, "no auto-stage-status provided by server"},
};
inline constexpr ControlOperation kLockedAssetSummary{
    "ZV-AUTO-CONTROL:LOCKED_ASSET_SUMMARY",
    "lockedAssetSummary",
    kLockSummaryHandlers,
    {"lockSummary", isArray, "no locked-asset-summary provided by server"},
};
inline constexpr ControlOperation kStagedAssetSummary{
    "ZV-AUTO-CONTROL:STAGED_ASSET_SUMMARY",
    "stagedAssetSummary",
    kSummaryHandlers,
    {"jobSummary", isArray, "no staged-asset-summary provided by server"},
};
inline constexpr ControlOperation kActiveJobSummary{
    "ZV-AUTO-CONTROL:ACTIVE_JOB_SUMMARY",
    "activeJobSummary",
    kSummaryHandlers,
    {"jobSummary", isArray, "no active-job-summary provided by server"},
};
inline constexpr ControlOperation kScheduledJobSummary{
    "ZV-AUTO-CONTROL:SCHEDULED_JOB_SUMMARY",
    "scheduledJobSummary",
    kSummaryHandlers,
    {"jobSummary", isArray, "no scheduled-job-summary provided by server"},
};
inline constexpr ControlOperation kForceGlobalUnlock{
    "ZV-AUTO-CONTROL:FORCE_GLOBAL_UNLOCK",
    "forceGlobalUnlock",
    kPlainHandlers,
};
inline constexpr ControlOperation kForceGlobalForget{
    "ZV-AUTO-CONTROL:FORCE_GLOBAL_FORGET",
    "forceGlobalForget",
    kPlainHandlers,
};
inline constexpr ControlOperation kForceGlobalPurge{
    "ZV-AUTO-CONTROL:FORCE_GLOBAL_PURGE",
    "forceGlobalPurge",
    kPlainHandlers,
};
inline constexpr ControlOperation kForceGlobalAbandon{
    "ZV-AUTO-CONTROL:FORCE_GLOBAL_ABANDON",
    "forceGlobalAbandon",
    kPlainHandlers,
};
inline constexpr ControlOperation kSimulateDetermineReclaimable{
    "ZV-AUTO-CONTROL:SIM_PURGEWELL_DETERMINE_RECLAIMABLE",
    "simulatePurgewellDetermineReclaimableSpace",
    kPurgewellHandlers,
    kPurgewellResults,
};
inline constexpr ControlOperation kSimulateReclaimSpace{
    "ZV-AUTO-CONTROL:SIM_PURGEWELL_RECLAIM_SPACE",
    "simulatePurgewellReclaimSpace",
    kPurgewellHandlers,
    kPurgewellResults,
};
inline constexpr ControlOperation kSimulateSetJobOperation{
    "ZV-AUTO-CONTROL:SIM_SET_JOB_OPERATION",
    "simulateSetJobOperation",
    kPlainHandlers,
};
/// @}

/// @name The requests of ZVAutoAssetSetControl
/// @{
inline constexpr ControlOperation kKnownAssetSetSummary{
    "ZV-AUTO-SET-CONTROL:KNOWN_ASSET_SET_SUMMARY",
    "knownAssetSummary",
    kSummaryHandlers,
    {"setJobSummary", isArray, "no known-asset-summary provided by server"},
};
inline constexpr ControlOperation kLockedAssetSetSummary{
    "ZV-AUTO-SET-CONTROL:LOCKED_ASSET_SET_SUMMARY",
    "lockedAssetSetSummary",
    kLockSummaryHandlers,
    {"setLockSummary", isArray, "no locked-asset-summary provided by server"},
};
inline constexpr ControlOperation kStagedAssetSetSummary{
    "ZV-AUTO-SET-CONTROL:STAGED_ASSET_SET_SUMMARY",
    "stagedAssetSetSummary",
    kSummaryHandlers,
    {"setJobSummary", isArray, "no staged-asset-set-summary provided by server"},
};
inline constexpr ControlOperation kActiveSetJobSummary{
    "ZV-AUTO-SET-CONTROL:ACTIVE_SET_JOB_SUMMARY",
    "activeSetJobSummary",
    kSummaryHandlers,
    {"setJobSummary", isArray, "no active-set-job-summary provided by server"},
};
inline constexpr ControlOperation kScheduledSetJobSummary{
    "ZV-AUTO-SET-CONTROL:SCHEDULED_SET_JOB_SUMMARY",
    "scheduledSetJobSummary",
    kSummaryHandlers,
    {"setJobSummary", isArray, "no scheduled-job-summary provided by server"},
};
inline constexpr ControlOperation kAssetSetsOverview{
    "ZV-AUTO-SET-CONTROL:ASSET_SETS_OVERVIEW",
    "assetSetsOverview",
    kOverviewHandlers,
    {"setOverview", isArray, "no asset-sets-overview provided by server"},
};
inline constexpr ControlOperation kSetInstanceInfo{
    "ZV-AUTO-SET-CONTROL:SET_INSTANCE_INFO",
    "autoAssetInstanceInfo",
    kInstanceInfoHandlers,
    {"setInstanceInfo", isRecord<ZVAutoAssetSetInstanceDescriptor>,
     "no asset-sets atomic instance information provided by server"},
};
/// @}

}  // namespace orvane::control
