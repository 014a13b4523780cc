#pragma once

#include "orvane/export.h"

namespace orvane {
ORVANE_EXTERN_C_BEGIN

/// @name Keys of an asset's attributes
/// @{
ORVANE_EXPORT extern const char* const YXAttributeMasteredVersion;
ORVANE_EXPORT extern const char* const YXAttributeDownloadSize;
ORVANE_EXPORT extern const char* const YXAttributeUnarchivedSize;
ORVANE_EXPORT extern const char* const YXAttributeCompatibilityVersion;
ORVANE_EXPORT extern const char* const YXAttributeContentVersion;
ORVANE_EXPORT extern const char* const YXAttributeAutomaticUpdateDisabled;
ORVANE_EXPORT extern const char* const YXAttributeIsZipStreamable;
ORVANE_EXPORT extern const char* const YXAttributeIsEncrypted;
ORVANE_EXPORT extern const char* const YXAttributeEventRecordingServiceURL;
/// @}

/// @name Keys of a download's state
/// @{
ORVANE_EXPORT extern const char* const YXStateOperation;
ORVANE_EXPORT extern const char* const YXStateOperationProgress;
ORVANE_EXPORT extern const char* const YXStateOperationEstimatedTimeRemaining;
ORVANE_EXPORT extern const char* const YXStateStallReason;
ORVANE_EXPORT extern const char* const YXStateStallError;
ORVANE_EXPORT extern const char* const YXStatePausedOperation;
/// @}

/// @name Values of YXStateOperation
/// @{
ORVANE_EXPORT extern const char* const YXOperationWaitingToDownload;
ORVANE_EXPORT extern const char* const YXOperationStalled;
ORVANE_EXPORT extern const char* const YXOperationDownloadingAsset;
ORVANE_EXPORT extern const char* const YXOperationDownloadPaused;
ORVANE_EXPORT extern const char* const YXOperationVerifyingAsset;
ORVANE_EXPORT extern const char* const YXOperationUnarchivingAsset;
ORVANE_EXPORT extern const char* const YXOperationDownloadQueued;
ORVANE_EXPORT extern const char* const YXOperationCompleted;
/// @}

/// The domain of first-generation errors.
ORVANE_EXPORT extern const char* const YXErrorDomain;

/// @name Keys of download options
/// @{
ORVANE_EXPORT extern const char* const YXDownloadOptionAllowWiFi;
ORVANE_EXPORT extern const char* const YXDownloadOptionAllow2G;
ORVANE_EXPORT extern const char* const YXDownloadOptionAllow3G;
ORVANE_EXPORT extern const char* const YXDownloadOptionAllow4G;
ORVANE_EXPORT extern const char* const YXDownloadOptionPriority;
ORVANE_EXPORT extern const char* const YXDownloadOptionAllowBatteryPower;
ORVANE_EXPORT extern const char* const YXDownloadOptionAllowRoaming;
ORVANE_EXPORT extern const char* const YXDownloadOptionPauseBeforeUnarchiving;
ORVANE_EXPORT extern const char* const YXDownloadOptionAssetVersionString;
ORVANE_EXPORT extern const char* const YXDownloadOptionUseRillpak;
ORVANE_EXPORT extern const char* const YXDownloadOptionSecondaryIdentifier;
/// @}

/// @name Values of YXDownloadOptionPriority
/// @{
ORVANE_EXPORT extern const char* const YXDownloadPriorityHigh;
ORVANE_EXPORT extern const char* const YXDownloadPriorityNormal;
ORVANE_EXPORT extern const char* const YXDownloadPriorityLow;
ORVANE_EXPORT extern const char* const YXDownloadPriorityBackground;
/// @}

/// @name Keys of a query's information dictionary
/// @{
ORVANE_EXPORT extern const char* const YXQueryMetadata;
ORVANE_EXPORT extern const char* const YXQueryAssets;
ORVANE_EXPORT extern const char* const YXQueryMetadataReleaseDate;
/// @}

ORVANE_EXTERN_C_END
}  // namespace orvane
