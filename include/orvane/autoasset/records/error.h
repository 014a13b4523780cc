#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orvane/export.h"
#include "orvane/platform/object/error.h"

namespace orvane {

/// The codes of ZVAutoAssetError::kDomain. Most are raised only by the service, which may also
/// report codes that are not listed.
enum ZVAutoAssetErrorCode : std::int64_t {
  ZVAutoAssetErrorSUCCESS = 0,

  ZVAutoAssetErrorResourceUnavailable = 6101,
  ZVAutoAssetErrorMissingParameter = 6102,
  ZVAutoAssetErrorInvalidInstance = 6103,
  ZVAutoAssetErrorCommunicationFailure = 6104,
  ZVAutoAssetErrorOperationTimedOut = 6105,
  ZVAutoAssetErrorUnknownOperation = 6106,
  ZVAutoAssetErrorUnderlyingError = 6107,
  ZVAutoAssetErrorInvalidValue = 6108,
  ZVAutoAssetErrorTooManyEntries = 6109,
  ZVAutoAssetErrorNoValidEntries = 6110,
  ZVAutoAssetErrorMissingReference = 6111,
  ZVAutoAssetErrorNotSupportedForSimulator = 6112,
  ZVAutoAssetErrorBusyPerformingOperation = 6113,
  ZVAutoAssetErrorEliminationInProgress = 6114,
  ZVAutoAssetErrorOperationCanceled = 6115,

  ZVAutoAssetErrorNoVersionFound = 6201,
  ZVAutoAssetErrorNewerVersionRevoked = 6202,
  ZVAutoAssetErrorAvailableVersionRevoked = 6203,
  ZVAutoAssetErrorCheckInitiatedNoWait = 6204,
  ZVAutoAssetErrorSameVersionFound = 6205,
  ZVAutoAssetErrorCheckNoWaitNoDownloadedAsset = 6206,
  ZVAutoAssetErrorCheckAttemptedNoDownloadedAsset = 6207,
  ZVAutoAssetErrorCheckTimeoutNoDownloadedAsset = 6208,
  ZVAutoAssetErrorNotEnoughSpaceForSetDownload = 6209,
  ZVAutoAssetErrorSomeContentNotAvailable = 6210,
  ZVAutoAssetErrorCheckNoWaitNoDownloadedInstance = 6251,

  ZVAutoAssetErrorNotAwareOfAsset = 6301,

  ZVAutoAssetErrorDownloadPostponed = 6401,

  ZVAutoAssetErrorNotCurrentlyLocked = 6501,
  ZVAutoAssetErrorLockInitiatedNoWait = 6502,
  ZVAutoAssetErrorLockNoWaitNoDownloadedAsset = 6503,
  ZVAutoAssetErrorLockAttemptedNoDownloadedAsset = 6504,
  ZVAutoAssetErrorLockTimeoutNoDownloadedAsset = 6505,

  ZVAutoAssetErrorNotSecureAssetFormat = 6531,
  ZVAutoAssetErrorSecureOperationInProgress = 6532,
  ZVAutoAssetErrorWouldRequireNetwork = 6533,
  ZVAutoAssetErrorSecureOperationFailure = 6534,
  ZVAutoAssetErrorSecureUnableToPersonalize = 6535,
  ZVAutoAssetErrorSecureUnableToBeginAccess = 6536,
  ZVAutoAssetErrorSecureUnableToMapToFarhold = 6537,

  ZVAutoAssetErrorSetAtomicInstanceUnknown = 6551,
  ZVAutoAssetErrorSetSubAtomicInstanceUnavailable = 6552,
  ZVAutoAssetErrorSetSubAtomicInstanceReference = 6553,
  ZVAutoAssetErrorSetConfigurationInvalid = 6554,
  ZVAutoAssetErrorSetEmptyEntriesNotValid = 6555,
  ZVAutoAssetErrorSetNoneFoundServerSide = 6556,
  ZVAutoAssetErrorSetAtomicInstanceOrphaned = 6557,
  ZVAutoAssetErrorSetIdentifierNotFound = 6558,
  ZVAutoAssetErrorSetJobNoLatestToVend = 6559,
  ZVAutoAssetErrorSetJobNewerOncePersonalized = 6560,
  ZVAutoAssetErrorSetNotYetServiced = 6561,
  ZVAutoAssetErrorSetJobActive = 6562,

  ZVAutoAssetErrorPolicyInvalidClientRequest = 6570,
  ZVAutoAssetErrorPolicyInvalidUserInitiated = 6571,
  ZVAutoAssetErrorPolicyInvalidLockInhibits = 6572,
  ZVAutoAssetErrorPolicyInvalidBlockCheck = 6573,

  ZVAutoAssetErrorInvalidForLockerMode = 6580,
  ZVAutoAssetErrorRestrictedToLockerMode = 6581,
  ZVAutoAssetErrorNoSharedLock = 6582,
  ZVAutoAssetErrorFailedSharedLockPreparation = 6583,
  ZVAutoAssetErrorShortTermLocked = 6584,

  ZVAutoAssetErrorStagingOperationReplaced = 6601,
  ZVAutoAssetErrorStagingDetermineUnableWhenRequired = 6602,
  ZVAutoAssetErrorStagingDetermineUnableNoRequired = 6603,
  ZVAutoAssetErrorStagingDetermineAlreadyDownloading = 6604,
  ZVAutoAssetErrorStagingDetermineAlreadyDownloaded = 6605,
  ZVAutoAssetErrorStagingWrongMode = 6606,
  ZVAutoAssetErrorStagingAlreadyDetermining = 6607,
  ZVAutoAssetErrorStagingNoGroupsStaged = 6608,
  ZVAutoAssetErrorStagingOperationCanceled = 6609,
  ZVAutoAssetErrorStagingDownloadUnableWhenRequired = 6611,
  ZVAutoAssetErrorStagingDifferentClientThanLatched = 6612,
  ZVAutoAssetErrorStagingSpecifierNotInLookupResults = 6613,

  ZVAutoAssetErrorBlockedNoNetwork = 6701,
  ZVAutoAssetErrorBlockedRecentUserActivity = 6702,
  ZVAutoAssetErrorBlockedSuspendedForSoftwareUpdate = 6703,

  ZVAutoAssetErrorNotImplemented = 6801,
};

/// Names and builds the errors of auto-asset operations. Safe on any thread.
class ORVANE_EXPORT ZVAutoAssetError {
 public:
  static constexpr std::string_view kDomain = "com.torvex.OrvaneError.AutoAsset";

  ZVAutoAssetError() = delete;

  /// As in "auto(lockContent):CommunicationFailure(6104)". A code that is not listed is named
  /// "ZVAutoAssetError".
  static std::string summaryForCode(std::int64_t code, const OptionalString& fromOperation);

  /// An error that is described by its summary in brackets, followed by `description`.
  static Ref<Error> buildError(std::int64_t code, const OptionalString& fromOperation,
                               const Ref<Error>& underlyingError,
                               const OptionalString& description);
};

}  // namespace orvane
