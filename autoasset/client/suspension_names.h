#pragma once

#include "orvane/autoasset/client/suspension.h"

/// Short names for the suspension types.
namespace orvane::suspension {

using Status = ZVAutoAssetSuspendResumeForSoftwareUpdateStatus;
using Info = ZVAutoAssetSuspendResumeForSoftwareUpdateInfo;
using RequestInfo = ZVAutoAssetSuspendResumeForSoftwareUpdateRequestInfo;
using SuspendRequest = ZVAutoAssetSuspendResumeForSoftwareUpdateSuspendWithNeededBytesRequestInfo;
using ResponseInfo = ZVAutoAssetSuspendResumeForSoftwareUpdateResponseInfo;
using EstimateResponse =
    ZVAutoAssetSuspendResumeForSoftwareUpdateEstimateEvictableBytesResponseInfo;
using StatusResponse = ZVAutoAssetSuspendResumeForSoftwareUpdateStatusResponseInfo;

}  // namespace orvane::suspension
