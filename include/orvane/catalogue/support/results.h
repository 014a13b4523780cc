/*
 * Gives fixed numbers to the outcomes of queries, downloads, cancellations, purges and settings
 * commands, and to asset states and message errors. The enumerations have a fixed 64-bit
 * underlying type, so a number that no enumerator covers can still be cast to one and passed on.
 * The functions at the end turn such a value into text, or sort it into failure or not. Each
 * enumeration counts from 0 on its own, so a code means something only together with its
 * enumeration or error domain.
 */
#pragma once

#include <cstdint>
#include <string>

#include "orvane/export.h"

namespace orvane {

// The daemon may send codes that are not listed here. They reach the caller unchanged.

/// How a query ended.
enum ZVQueryResult : std::int64_t {
  // Coder reads a missing or refused key as 0, so a result decoded from a record without its key
  // looks like success.
  ZVQuerySuccessful = 0,
  ZVQueryVyxError = 1,
  // Not a failure to ZVIsQueryResultFailure, so a caller that needs the catalogue must test for
  // this code itself.
  ZVQueryCatalogNotDownloaded = 2,
  ZVQueryFailed = 3,
  ZVQueryDaemonExit = 4,
  ZVQueryNotEntitled = 5,
  ZVQueryCannotCreateMessage = 6,
  ZVQueryNilAssetType = 7,
  ZVQueryParamsEncodeFailure = 8,
  ZVQueryBeforeFirstUnlock = 9,
  ZVQueryCouldNotEncodeResults = 10,
  ZVQueryVyxLengthError = 11,
  ZVQueryUnknownResult = 12,
  ZVQueryTooManyResults = 13,
  ZVQueryHasAllowedDifferences = 14,
};

/// Which assets a query returns.
enum ZVQueryReturnTypes : std::int64_t {
  // These are consecutive numbers and not flags: ZVInstalledOnly | ZVUnionOfCatalogInstalled is 1
  // | 2 = 3, which is ZVPreinstalledOnly.
  ZVCatalogOnly = 0,
  ZVInstalledOnly = 1,
  ZVUnionOfCatalogInstalled = 2,
  ZVPreinstalledOnly = 3,
  ZVCatalogButNotInstalledOnly = 4,
  ZVStrictlyCatalogOnly = 5,
  ZVStrictlyObsoleteOnly = 6,
};

/// Where an asset stands on this device.
enum ZVAssetState : std::int64_t {
  // Here 0 claims nothing about the asset, so a state whose key was missing decodes as unknown.
  ZVUnknown = 0,
  ZVNotPresent = 1,
  ZVInstalled = 2,
  ZVInstalledNotInCatalog = 3,
  // The numbers do not follow an asset's progress: this is 4 while ZVInstalled is 2. Compare
  // states for equality, not with < or >.
  ZVDownloading = 4,
  ZVRequiredByOs = 5,
  ZVInstalledWithOs = 6,
};

/// What can be wrong with a message.
enum ZVVyxError : std::int64_t {
  ZVVyxErrorNone = 0,
  // Not to be confused with the 1 of the result enumerations, such as ZVQueryVyxError, which
  // reports trouble of this kind without saying which.
  ZVVyxErrorParamMissing = 1,
  ZVVyxErrorLengthZero = 2,
  ZVVyxErrorLengthMissing = 3,
  ZVVyxErrorLengthMismatch = 4,
  ZVVyxErrorDataMismatch = 5,
  ZVVyxErrorEmptyData = 6,
  ZVVyxErrorConnectionTerminated = 7,
  ZVVyxErrorUnableToReply = 8,
};

/// How a settings or maintenance command ended.
enum ZVOperationResult : std::int64_t {
  ZVOperationSuccessful = 0,
  ZVOperationVyxError = 1,
  ZVOperationFailed = 2,
  // The same outcome is 5 for queries and cancellations, 6 for purges and 12 for downloads, so a
  // cast between the enumerations changes the meaning.
  ZVOperationNotEntitled = 3,
  ZVOperationUnknownResult = 4,
  ZVOperationInvalid = 5,
};

/// How the cancelling of a download ended.
enum ZVCancelDownloadResult : std::int64_t {
  ZVCancelSucceeded = 0,
  MSCancelVyxError = 1,
  ZVCancelConnectionInterupted = 2,
  // ZVIsCancelDownloadResultFailure gives false here, since nothing is left running that the
  // caller wanted stopped.
  ZVCancelWasNotDownloading = 3,
  ZVCancelFailed = 4,
  ZVCancelNotEntitled = 5,
  ZVCancelNotApplicableForRequireByOs = 6,
  ZVCancelNotApplicableForInstalledWithOs = 7,
};

/// How a purge ended.
enum ZVPurgeResult : std::int64_t {
  ZVPurgeSucceeded = 0,
  ZVPurgeVyxError = 1,
  ZVPurgeConnectionInterrupted = 2,
  // No predicate here sorts purge results, so the caller decides whether this code and
  // ZVPurgePartiallyComplete count as failures.
  ZVPurgeAssetDidntExist = 3,
  ZVPurgeAssetCouldntPurge = 4,
  ZVPurgeFailed = 5,
  ZVPurgeNotEntitled = 6,
  ZVPurgeNotApplicableForRequireByOs = 7,
  ZVPurgeCouldNotCancelAllDownloads = 8,
  ZVPurgeCannotCreateMessage = 9,
  ZVPurgeEncodingFailure = 10,
  ZVPurgeFailedBeforeFirstUnlock = 11,
  ZVPurgePartiallyComplete = 12,
};

/// How the download of an asset or a catalogue ended.
enum ZVDownloadResult : std::int64_t {
  ZVDownloadSuccessful = 0,
  ZVDownloadVyxError = 1,
  ZVDownloadConnectionInterrupted = 2,
  ZVDownloadFailed = 3,
  ZVDownloadStagingFailed = 4,
  ZVDownloadMetaDataProcessFailed = 5,
  ZVDownloadUnzipFailed = 6,
  ZVDownloadMoveFailed = 7,
  ZVDownloadInstallFailed = 8,
  ZVDownloadDaemonExit = 9,
  // Counts as a failure to ZVIsDownloadResultFailure, unlike ZVDownloadNoChange, so a caller
  // content with an installed asset must test for it first.
  ZVDownloadAssetAlreadyInstalled = 10,
  ZVDownloadInvalidRPExtractor = 11,
  ZVDownloadNotEntitled = 12,
  ZVDownloadDaemonNotReady = 13,
  ZVDownloadNoChange = 14,
  ZVDownloadNotApplicableForRequireByOs = 15,
  ZVDownloadNoExtractorFailure = 16,
  ZVDownloadTransformFailure = 17,
  ZVDownloadNoMatchFound = 18,
  ZVDownloadNilAssetType = 19,
  ZVDownloadNilAssetId = 20,
  ZVDownloadRillpakNotSupported = 21,
  ZVDownloadBadOptions = 22,
  ZVDownloadAssetBadMetaData = 23,
  ZVDownloadUnableToCreateMessage = 24,
  ZVDownloadFailedNoStandardUrl = 25,
  ZVDownloadFailedNoFallBackUrl = 26,
  ZVDownloadFailedNoVendrelUrl = 27,
  ZVDownloadLostTask = 28,
  ZVDownloadNotApplicableForInstalledWithOs = 29,
  ZVDownloadNoValidSession = 30,
  ZVDownloadResponseDeferred = 31,
  ZVDownloadIncomplete = 32,
  ZVDownloadNoStagingDir = 33,
  ZVDownloadNotAllowed = 34,
  ZVDownloadUnknownResult = 35,
  ZVDownloadAssetNoLongerInCatalog = 36,
  ZVDownloadNoSpaceLeft = 37,
  ZVDownloadCouldNotReplace = 38,
  // ZVIsWellFormedAssetType is false for an absent type as well as an ill-formed one, so telling
  // this code from ZVDownloadNilAssetType takes a separate check for absence.
  ZVDownloadMalformedAssetType = 39,
  ZVDownloadServerBadRequest = 40,
  ZVDownloadServerAuthFailure = 41,
  ZVDownloadServerError = 42,
  ZVDownloadNotFoundOrDenied = 43,
  ZVDownloadNotFound = 44,
  ZVDownloadServerInternalError = 45,
  ZVDownloadMalformedAssetData = 46,
  ZVDownloadNetworkingError = 47,
  ZVDownloadCancelled = 48,
  ZVDownloadBadUrl = 49,
  ZVDownloadBadServerResponse = 50,
  // Timeouts are not one range: 51 to 56 are followed by others at 80 to 83, so a range test on
  // the first group misses those.
  ZVDownloadTimedOut = 51,
  ZVDownloadTimedOutRequest = 52,
  ZVDownloadTimedOutResource = 53,
  ZVDownloadTimedOutWatchdog = 54,
  ZVDownloadTimedOutStart = 55,
  ZVDownloadTimedOutConnection = 56,
  ZVDownloadCannotLoadFromNetwork = 57,
  ZVDownloadUnsupportedURL = 58,
  ZVDownloadCannotFindHost = 59,
  ZVDownloadCannotConnectToHost = 60,
  ZVDownloadNetworkConnectionLost = 61,
  ZVDownloadDNSLookupFailed = 62,
  ZVDownloadHTTPTooManyRedirects = 63,
  ZVDownloadResourceUnavailable = 64,
  ZVDownloadNotConnectedToInternet = 65,
  ZVDownloadRedirectToNonExistentLocation = 66,
  ZVDownloadInternationalRoamingOff = 67,
  ZVDownloadCallIsActive = 68,
  ZVDownloadDataNotAllowed = 69,
  ZVDownloadSecureConnectionFailed = 70,
  ZVDownloadInvalidReceipts = 71,
  ZVDownloadFailedNoFallbackAllowed = 72,
  ZVDownloadLiveServerDisabledNoFallback = 73,
  ZVDownloadMalformedPurpose = 74,
  ZVDownloadSSOFailure = 75,
  ZVDownloadCopyFailed = 76,
  ZVDownloadInvalidPaths = 77,
  ZVDownloadIncompatibleBrain = 78,
  ZVDownloadNewBrainRequired = 79,
  ZVDownloadTimeoutNoContent = 80,
  ZVDownloadTimedOutBecameStalled = 81,
  ZVDownloadTimedOutSlowDownload = 82,
  ZVDownloadTimedOutFrequentStalls = 83,
  ZVDownloadAssetMissingDecryptionKey = 84,
  ZVDownloadContentDecryptionFailed = 85,
};

// C linkage rules out overloads, so each function carries its enumeration's name. The symbol holds
// no parameter types either, so a client built against a changed signature would still link.
ORVANE_EXTERN_C_BEGIN

/// @name Names of codes
/// An unknown code is named by its enumeration and its number, as in "ZVQueryResult15".
/// @{
ORVANE_EXPORT std::string ZVStringForZVQueryResult(ZVQueryResult result);
ORVANE_EXPORT std::string ZVStringForZVQueryReturnTypes(ZVQueryReturnTypes types);
// An integer needs a static_cast to get in. State 7, the first unlisted one, comes out as
// "ZVAssetState7".
ORVANE_EXPORT std::string ZVStringForZVAssetState(ZVAssetState state);
ORVANE_EXPORT std::string ZVStringForZVVyxError(ZVVyxError error);
ORVANE_EXPORT std::string ZVStringForZVOperationResult(ZVOperationResult result);
ORVANE_EXPORT std::string ZVStringForZVCancelDownloadResult(ZVCancelDownloadResult result);
ORVANE_EXPORT std::string ZVStringForZVPurgeResult(ZVPurgeResult result);
// A new enumerator needs its name added here too, or 86 would still read "ZVDownloadResult86".
ORVANE_EXPORT std::string ZVStringForZVDownloadResult(ZVDownloadResult result);
/// @}

/// False for success, a missing catalogue, and a match with allowed differences.
ORVANE_EXPORT bool ZVIsQueryResultFailure(ZVQueryResult result);
/// False for success, and when there was no download to cancel.
ORVANE_EXPORT bool ZVIsCancelDownloadResultFailure(ZVCancelDownloadResult result);
/// False for ZVDownloadSuccessful and ZVDownloadNoChange only.
ORVANE_EXPORT bool ZVIsDownloadResultFailure(ZVDownloadResult result);

ORVANE_EXTERN_C_END

}  // namespace orvane
