#include "orvane/catalogue/firstgen/constants.h"

namespace orvane {

const char* const YXAttributeMasteredVersion = "_MasteredVersion";
const char* const YXAttributeDownloadSize = "_DownloadSize";
const char* const YXAttributeUnarchivedSize = "_UnarchivedSize";
const char* const YXAttributeCompatibilityVersion = "_CompatibilityVersion";
const char* const YXAttributeContentVersion = "_ContentVersion";
const char* const YXAttributeAutomaticUpdateDisabled = "_AutomaticUpdateDisabled";
const char* const YXAttributeIsZipStreamable = "_IsZipStreamable";
const char* const YXAttributeIsEncrypted = "_IsEncrypted";
const char* const YXAttributeEventRecordingServiceURL = "_EventRecordingServiceURL";

const char* const YXStateOperation = "Operation";
const char* const YXStateOperationProgress = "OperationProgress";
const char* const YXStateOperationEstimatedTimeRemaining = "EstimatedTimeRemaining";
const char* const YXStateStallReason = "StallReason";
const char* const YXStateStallError = "StallError";
const char* const YXStatePausedOperation = "PausedOperation";

const char* const YXOperationWaitingToDownload = "WaitingToDownload";
const char* const YXOperationStalled = "Stalled";
const char* const YXOperationDownloadingAsset = "DownloadingAsset";
const char* const YXOperationDownloadPaused = "DownloadPaused";
const char* const YXOperationVerifyingAsset = "VerifyingAsset";
const char* const YXOperationUnarchivingAsset = "UnarchivingAsset";
const char* const YXOperationDownloadQueued = "DownloadQueued";
const char* const YXOperationCompleted = "OperationCompleted";

const char* const YXErrorDomain = "YXError";

const char* const YXDownloadOptionAllowWiFi = "DownloadOptionAllowWiFi";
const char* const YXDownloadOptionAllow2G = "DownloadOptionAllow2G";
const char* const YXDownloadOptionAllow3G = "DownloadOptionAllow3G";
const char* const YXDownloadOptionAllow4G = "DownloadOptionAllow4G";
const char* const YXDownloadOptionPriority = "DownloadOptionPriority";
const char* const YXDownloadOptionAllowBatteryPower = "DownloadOptionAllowBatteryPower";
const char* const YXDownloadOptionAllowRoaming = "DownloadOptionAllowRoaming";
const char* const YXDownloadOptionPauseBeforeUnarchiving = "DownloadOptionPauseBeforeUnarchiving";
const char* const YXDownloadOptionAssetVersionString = "AssetVersionString";
const char* const YXDownloadOptionUseRillpak = "UseRillpak";
const char* const YXDownloadOptionSecondaryIdentifier = "SecondaryIdentifier";

const char* const YXDownloadPriorityHigh = "DownloadPriorityHigh";
const char* const YXDownloadPriorityNormal = "DownloadPriorityNormal";
const char* const YXDownloadPriorityLow = "DownloadPriorityLow";
const char* const YXDownloadPriorityBackground = "DownloadPriorityBackground";

const char* const YXQueryMetadata = "Metadata";
const char* const YXQueryAssets = "Assets";
const char* const YXQueryMetadataReleaseDate = "ReleaseDate";

}  // namespace orvane
