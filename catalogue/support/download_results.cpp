#include <cstdint>

#include "catalogue/support/results.h"

namespace orvane {
namespace {

enum Hint : std::uint16_t {
  kUsableDownload = 1U << 0,
  kRetryWithBackoff = 1U << 1,
  kTryAgainLater = 1U << 2,
  kCheckConfiguration = 1U << 3,
  kGeneric = 1U << 4,
  kCheckFilesystemState = 1U << 5,
  kRequeryIsHelpful = 1U << 6,
  kCheckClient = 1U << 7,
  kVendrelNoLrqMatchFound = 1U << 8,
  kCheckSpaceNeeded = 1U << 9,
  kCheckServer = 1U << 10,
  kCheckTimeoutConditions = 1U << 11,
  kCheckNetwork = 1U << 12,
  kCheckClockAndCerts = 1U << 13,
  kCheckSSO = 1U << 14,
  kTimeoutWithDetail = 1U << 15,
};

struct Row {
  const char* name;
  const char* description;
  std::uint16_t hints = 0;
};

/// Indexed by code.
constexpr Row kDownloadResults[] = {
    {"ZVDownloadSuccessful", "Download successful.", kUsableDownload},
    {"ZVDownloadVyxError", "Download request had VYX error.", kRetryWithBackoff},
    {"ZVDownloadConnectionInterrupted", "Download request sent but VYX connection interrupted.",
     kRetryWithBackoff},
    {"ZVDownloadFailed", "Download failed.", kTryAgainLater | kGeneric},
    {"ZVDownloadStagingFailed", "Download finished but could not be moved to staging location.",
     kCheckFilesystemState},
    {"ZVDownloadMetaDataProcessFailed",
     "Download finished but the metadata in the download was corrupted.", kCheckConfiguration},
    {"ZVDownloadUnzipFailed", "Download unzip failed.", kCheckConfiguration},
    {"ZVDownloadMoveFailed", "Download finished but could not be moved into repository.",
     kCheckFilesystemState},
    {"ZVDownloadInstallFailed", "Download finished but could not be installed.",
     kRetryWithBackoff | kGeneric},
    {"ZVDownloadDaemonExit", "Download request sent but orvaned exited.", kRetryWithBackoff},
    {"ZVDownloadAssetAlreadyInstalled",
     "Download not allowed as the asset already appears to be in the repository.",
     kUsableDownload | kRequeryIsHelpful},
    {"ZVDownloadInvalidRPExtractor", "Download not allowed as the given extractor is invalid.",
     kCheckClient},
    {"ZVDownloadNotEntitled", "Download is not allowed as the requesting client is not entitled.",
     kCheckClient},
    {"ZVDownloadDaemonNotReady", "Download is not allowed as orvaned was starting up.",
     kRetryWithBackoff},
    {"ZVDownloadNoChange",
     "Download was not needed as the server indicated the file was unchanged.", kUsableDownload},
    {"ZVDownloadNotApplicableForRequireByOs",
     "Download is not needed for preinstalled asset (required by OS).", kUsableDownload},
    {"ZVDownloadNoExtractorFailure", "Download failed due to not having an extractor.",
     kTryAgainLater},
    {"ZVDownloadTransformFailure",
     "Download failed due to the live asset server providing invalid transforms.", kTryAgainLater},
    {"ZVDownloadNoMatchFound",
     "Download from live asset server could not get an asset matching the requested one.",
     kTryAgainLater | kVendrelNoLrqMatchFound},
    {"ZVDownloadNilAssetType", "Download not possible for invalid asset type.", kCheckClient},
    {"ZVDownloadNilAssetId", "Download not possible for invalid asset identifier.", kCheckClient},
    {"ZVDownloadRillpakNotSupported", "Download not possible as the asset doesn't support rillpak.",
     kCheckClient},
    {"ZVDownloadBadOptions", "Download not possible due to invalid options.", kCheckClient},
    {"ZVDownloadAssetBadMetaData", "Download failed due to bad metadata on asset.", kCheckClient},
    {"ZVDownloadUnableToCreateMessage", "Download failed due to VYX message creation failure.",
     kRetryWithBackoff},
    {"ZVDownloadFailedNoStandardUrl", "Download failed due to no XML server URL being configured.",
     kCheckConfiguration},
    {"ZVDownloadFailedNoFallBackUrl",
     "Download failed due to no XML server URL being provided for fallback.", kCheckConfiguration},
    {"ZVDownloadFailedNoVendrelUrl",
     "Download failed due to no live asset server URL being configured.", kCheckConfiguration},
    {"ZVDownloadLostTask",
     "Download tracking was abandoned as the task was no longer found in QFURLSession.",
     kRequeryIsHelpful},
    {"ZVDownloadNotApplicableForInstalledWithOs",
     "Download is not needed for preinstalled asset (installed with OS).", kUsableDownload},
    {"ZVDownloadNoValidSession",
     "Download is not possible as the task could not be created for the session.", kTryAgainLater},
    {"ZVDownloadResponseDeferred",
     "Download request was sent and while processing a failure happened.", kRequeryIsHelpful},
    {"ZVDownloadIncomplete", "Download request had gotten a response but it was incomplete.",
     kRequeryIsHelpful | kGeneric},
    {"ZVDownloadNoStagingDir",
     "Download failed due to not being able to determine a staging directory.",
     kCheckFilesystemState},
    {"ZVDownloadNotAllowed", "Downloads not allowed at this time.", kTryAgainLater},
    {"ZVDownloadUnknownResult", "Download failure due to unknown result.",
     kTryAgainLater | kGeneric},
    {"ZVDownloadAssetNoLongerInCatalog",
     "Download failed as the asset is no longer in the catalog. A requery is likely needed.",
     kRequeryIsHelpful},
    {"ZVDownloadNoSpaceLeft",
     "Download failed due to being out of space. Check for storage space before retrying download.",
     kCheckSpaceNeeded},
    {"ZVDownloadCouldNotReplace",
     "Download failed due to being unable to replace the existing asset.", kCheckFilesystemState},
    {"ZVDownloadMalformedAssetType",
     "Download failed due to the asset type being invalid and not being well-formed.",
     kCheckClient},
    {"ZVDownloadServerBadRequest", "Download failed as the server said it was a bad request.",
     kCheckConfiguration},
    {"ZVDownloadServerAuthFailure", "Download failed as the server said authentication failed.",
     kCheckServer},
    {"ZVDownloadServerError", "Download failed as the server said it encountered an error.",
     kCheckServer},
    {"ZVDownloadNotFoundOrDenied",
     "Download failed as the server said the file was not found (or access was denied).",
     kCheckConfiguration},
    {"ZVDownloadNotFound", "Download failed as the server said the file was not found.",
     kCheckConfiguration},
    {"ZVDownloadServerInternalError",
     "Download failed as the server said it had an internal error.", kCheckServer},
    {"ZVDownloadMalformedAssetData", "Download failed as the downloaded asset was not well-formed.",
     kCheckConfiguration},
    {"ZVDownloadNetworkingError", "Download failed due to a general networking error.",
     kTryAgainLater},
    {"ZVDownloadCancelled", "Download was cancelled.", kRequeryIsHelpful},
    {"ZVDownloadBadUrl", "Download failed due to a bad URL.", kCheckConfiguration},
    {"ZVDownloadBadServerResponse", "Download failed due to a bad server response.",
     kCheckConfiguration},
    {"ZVDownloadTimedOut",
     "Download failed due to the download taking longer than the time allowed.",
     kCheckTimeoutConditions},
    {"ZVDownloadTimedOutRequest",
     "Download failed due to not getting a response within the time allowed.",
     kCheckTimeoutConditions},
    {"ZVDownloadTimedOutResource",
     "Download failed due to not being scheduled or the download of the whole resource was not able to complete in the time allowed.",
     kCheckTimeoutConditions},
    {"ZVDownloadTimedOutWatchdog",
     "Download failed due to the server not responding during the time allowed for the stream watchdog.",
     kCheckNetwork},
    {"ZVDownloadTimedOutStart",
     "Download failed due to a connection not being established for a request attempt in the time QFURLSession allows.",
     kCheckTimeoutConditions},
    {"ZVDownloadTimedOutConnection",
     "Download failed due to not being able to get a TCP connection in the time QFURLSession allows.",
     kCheckTimeoutConditions},
    {"ZVDownloadCannotLoadFromNetwork",
     "Download failed due to not being able to load from network.", kCheckNetwork},
    {"ZVDownloadUnsupportedURL", "Download failed due to an unsupported URL.", kCheckConfiguration},
    {"ZVDownloadCannotFindHost", "Download failed due to not being able to find the host.",
     kCheckConfiguration},
    {"ZVDownloadCannotConnectToHost",
     "Download failed due to not being able to connect to the host.", kCheckNetwork},
    {"ZVDownloadNetworkConnectionLost", "Download failed due to losing the network connection.",
     kCheckNetwork},
    {"ZVDownloadDNSLookupFailed", "Download failed due to a DNS lookup failure.", kCheckNetwork},
    {"ZVDownloadHTTPTooManyRedirects", "Download failed due to too many HTTP redirects.",
     kCheckConfiguration},
    {"ZVDownloadResourceUnavailable", "Download failed due to the resource being unavailable.",
     kCheckNetwork},
    {"ZVDownloadNotConnectedToInternet",
     "Download failed due to there being no Internet connection.", kCheckNetwork},
    {"ZVDownloadRedirectToNonExistentLocation",
     "Downlaod failed due to a server redirect to a nonexistent location.", kCheckConfiguration},
    {"ZVDownloadInternationalRoamingOff", "Download failed due to international roaming being off.",
     kCheckNetwork},
    {"ZVDownloadCallIsActive", "Download failed due to there being an active call.", kCheckNetwork},
    {"ZVDownloadDataNotAllowed", "Downlaod failed due to Data not being allowed."},
    {"ZVDownloadSecureConnectionFailed",
     "Download failed due to a secure connection not being established. A common cause is the device time not being set correctly.",
     kCheckClockAndCerts},
    {"ZVDownloadInvalidReceipts",
     "Download failed due to invalid asset reciepts in response from live asset server.",
     kTryAgainLater},
    {"ZVDownloadFailedNoFallbackAllowed",
     "Download failed due to client requesting Live Asset only, but the live asset server gave an error. No XML fallback was allowed.",
     kCheckConfiguration},
    {"ZVDownloadLiveServerDisabledNoFallback",
     "Download failed due to client requesting Live Asset only, but the device was configured to disable Live Asset server. No XML fallback was allowed.",
     kCheckConfiguration},
    {"ZVDownloadMalformedPurpose",
     "Download failed due to the purpose being invalid and not being well-formed.", kCheckClient},
    {"ZVDownloadSSOFailure", "Download failed due to an error obtaining the SSO token.",
     kCheckConfiguration | kCheckSSO},
    {"ZVDownloadCopyFailed",
     "Download failed due to an error while copying the data to it's final location.",
     kCheckFilesystemState},
    {"ZVDownloadInvalidPaths",
     "Download failed due to an error while determining the final location for the download",
     kCheckConfiguration},
    {"ZVDownloadIncompatibleBrain",
     "Unable to download asset due to brain being incompatible with the asset requirements and no available brain that meets the requirements"},
    {"ZVDownloadNewBrainRequired",
     "Unable to immediately download asset due to current brain being incompatible with the asset requirements - a new brain will be installed and the download will begin when it relaunches"},
    {"ZVDownloadTimeoutNoContent",
     "Download failed due to the download taking longer than the time allowed. Never downloaded a single byte.",
     kTimeoutWithDetail | kCheckTimeoutConditions},
    {"ZVDownloadTimedOutBecameStalled",
     "Download failed due to the download taking longer than the time allowed. Was downloading then stalled once and remained stalled from that point.",
     kTimeoutWithDetail | kCheckTimeoutConditions},
    {"ZVDownloadTimedOutSlowDownload",
     "Download failed due to the download taking longer than the time allowed. Slow download yet never stalled.",
     kTimeoutWithDetail | kCheckTimeoutConditions},
    {"ZVDownloadTimedOutFrequentStalls",
     "Download failed due to the download taking longer than the time allowed. Fluctuating between stalled and not stalled.",
     kTimeoutWithDetail | kCheckTimeoutConditions},
    {"ZVDownloadAssetMissingDecryptionKey", "Download not possible due to missing decryption key"},
    {"ZVDownloadContentDecryptionFailed", "Unable to decrypt asset content"},
};

template <Hint Wanted>
bool hasHint(ZVDownloadResult result) {
  const Row* row = rowForCode(kDownloadResults, result);
  return row != nullptr && (row->hints & Wanted) != 0;
}

constexpr struct {
  bool (*appliesTo)(ZVDownloadResult);
  const char* key;
} kHintKeys[] = {
    {hasHint<kUsableDownload>, "usableDownload"},
    {hasHint<kRetryWithBackoff>, "retryWithBackoff"},
    {isDownloadResultSuggestingTryAgainLater, "tryAgainLater"},
    {isDownloadResultSuggestingCheckConfiguration, "checkConfiguration"},
    {hasHint<kGeneric>, "generic"},
    {hasHint<kCheckFilesystemState>, "checkFilesystemState"},
    {hasHint<kRequeryIsHelpful>, "requeryIsHelpful"},
    {hasHint<kCheckClient>, "checkClient"},
    {hasHint<kVendrelNoLrqMatchFound>, "vendrelNoLrqMatchFound"},
    {hasHint<kCheckSpaceNeeded>, "checkSpaceNeeded"},
    {hasHint<kCheckServer>, "checkServer"},
    {hasHint<kCheckTimeoutConditions>, "checkTimeoutConditions"},
    {hasHint<kCheckNetwork>, "checkNetwork"},
    {hasHint<kCheckClockAndCerts>, "checkClockAndCerts"},
    {hasHint<kCheckSSO>, "checkSSO"},
    {hasHint<kTimeoutWithDetail>, "timeoutWithDetail"},
};

}  // namespace

std::string stringForZVDownloadResult(ZVDownloadResult result) {
  return nameForCode(kDownloadResults, result, "ZVDownloadResult%llu");
}

std::string errorStringForZVDownloadResult(ZVDownloadResult result) {
  const Row* row = rowForCode(kDownloadResults, result);
  return row != nullptr ? row->description
                        : formatText("Download failed due to Error %lld (%@).", result,
                                     stringForZVDownloadResult(result));
}

bool isDownloadResultFailure(ZVDownloadResult result) {
  return result != ZVDownloadSuccessful && result != ZVDownloadNoChange;
}

bool isDownloadResultSuggestingTryAgainLater(ZVDownloadResult result) {
  return hasHint<kTryAgainLater>(result);
}

bool isDownloadResultSuggestingCheckConfiguration(ZVDownloadResult result) {
  return hasHint<kCheckConfiguration>(result);
}

Dictionary hintsForDownloadResult(ZVDownloadResult result) {
  Dictionary hints;
  for (const auto& [appliesTo, key] : kHintKeys) {
    if (appliesTo(result)) {
      hints.set(key, true);
    }
  }
  return hints;
}

}  // namespace orvane
