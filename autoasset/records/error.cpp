/*
 * Turns a numeric result code into readable text and into an Error that carries this text. A
 * constant table pairs the codes with their names, and summaryForCode() looks a code up there and
 * joins the name to the operation that failed and to the number itself. buildError() starts from
 * that summary, adds the caller's description if there is one, and hands the text and the
 * underlying error to Error::make() under this class's domain. Nothing here keeps state between
 * calls, so the two functions can be called in any order and from any thread.
 */
#include "orvane/autoasset/records/error.h"

#include "autoasset/records/code_names.h"
#include "orvane/platform/object/format.h"

namespace orvane {
namespace {

// Each name is its enumerator without the leading ZVAutoAssetError, written out by hand, so
// renaming an enumerator leaves the text as it was. The names end up in error descriptions, where
// changing one changes what readers of logs will search for. nameOfCode() walks the rows from the
// top and stops at the first match: the order of the rows has no meaning, but a second row for the
// same code would never be reached. A code without a row still compiles and is printed under the
// fallback name, so a new enumerator needs its row added here by hand.
constexpr CodeName kErrorNames[] = {
    {ZVAutoAssetErrorSUCCESS, "SUCCESS"},
    {ZVAutoAssetErrorResourceUnavailable, "ResourceUnavailable"},
    {ZVAutoAssetErrorMissingParameter, "MissingParameter"},
    {ZVAutoAssetErrorInvalidInstance, "InvalidInstance"},
    {ZVAutoAssetErrorCommunicationFailure, "CommunicationFailure"},
    {ZVAutoAssetErrorOperationTimedOut, "OperationTimedOut"},
    {ZVAutoAssetErrorUnknownOperation, "UnknownOperation"},
    {ZVAutoAssetErrorUnderlyingError, "UnderlyingError"},
    {ZVAutoAssetErrorInvalidValue, "InvalidValue"},
    {ZVAutoAssetErrorTooManyEntries, "TooManyEntries"},
    {ZVAutoAssetErrorNoValidEntries, "NoValidEntries"},
    {ZVAutoAssetErrorMissingReference, "MissingReference"},
    {ZVAutoAssetErrorNotSupportedForSimulator, "NotSupportedForSimulator"},
    {ZVAutoAssetErrorBusyPerformingOperation, "BusyPerformingOperation"},
    {ZVAutoAssetErrorEliminationInProgress, "EliminationInProgress"},
    {ZVAutoAssetErrorOperationCanceled, "OperationCanceled"},
    {ZVAutoAssetErrorNoVersionFound, "NoVersionFound"},
    {ZVAutoAssetErrorNewerVersionRevoked, "NewerVersionRevoked"},
    {ZVAutoAssetErrorAvailableVersionRevoked, "AvailableVersionRevoked"},
    {ZVAutoAssetErrorCheckInitiatedNoWait, "CheckInitiatedNoWait"},
    {ZVAutoAssetErrorSameVersionFound, "SameVersionFound"},
    {ZVAutoAssetErrorCheckNoWaitNoDownloadedAsset, "CheckNoWaitNoDownloadedAsset"},
    {ZVAutoAssetErrorCheckAttemptedNoDownloadedAsset, "CheckAttemptedNoDownloadedAsset"},
    {ZVAutoAssetErrorCheckTimeoutNoDownloadedAsset, "CheckTimeoutNoDownloadedAsset"},
    {ZVAutoAssetErrorNotEnoughSpaceForSetDownload, "NotEnoughSpaceForSetDownload"},
    {ZVAutoAssetErrorSomeContentNotAvailable, "SomeContentNotAvailable"},
    {ZVAutoAssetErrorCheckNoWaitNoDownloadedInstance, "CheckNoWaitNoDownloadedInstance"},
    {ZVAutoAssetErrorNotAwareOfAsset, "NotAwareOfAsset"},
    {ZVAutoAssetErrorDownloadPostponed, "DownloadPostponed"},
    {ZVAutoAssetErrorNotCurrentlyLocked, "NotCurrentlyLocked"},
    {ZVAutoAssetErrorLockInitiatedNoWait, "LockInitiatedNoWait"},
    {ZVAutoAssetErrorLockNoWaitNoDownloadedAsset, "LockNoWaitNoDownloadedAsset"},
    {ZVAutoAssetErrorLockAttemptedNoDownloadedAsset, "LockAttemptedNoDownloadedAsset"},
    {ZVAutoAssetErrorLockTimeoutNoDownloadedAsset, "LockTimeoutNoDownloadedAsset"},
    {ZVAutoAssetErrorNotSecureAssetFormat, "NotSecureAssetFormat"},
    {ZVAutoAssetErrorSecureOperationInProgress, "SecureOperationInProgress"},
    {ZVAutoAssetErrorWouldRequireNetwork, "WouldRequireNetwork"},
    {ZVAutoAssetErrorSecureOperationFailure, "SecureOperationFailure"},
    {ZVAutoAssetErrorSecureUnableToPersonalize, "SecureUnableToPersonalize"},
    {ZVAutoAssetErrorSecureUnableToBeginAccess, "SecureUnableToBeginAccess"},
    {ZVAutoAssetErrorSecureUnableToMapToFarhold, "SecureUnableToMapToFarhold"},
    {ZVAutoAssetErrorSetAtomicInstanceUnknown, "SetAtomicInstanceUnknown"},
    {ZVAutoAssetErrorSetSubAtomicInstanceUnavailable, "SetSubAtomicInstanceUnavailable"},
    {ZVAutoAssetErrorSetSubAtomicInstanceReference, "SetSubAtomicInstanceReference"},
    {ZVAutoAssetErrorSetConfigurationInvalid, "SetConfigurationInvalid"},
    {ZVAutoAssetErrorSetEmptyEntriesNotValid, "SetEmptyEntriesNotValid"},
    {ZVAutoAssetErrorSetNoneFoundServerSide, "SetNoneFoundServerSide"},
    {ZVAutoAssetErrorSetAtomicInstanceOrphaned, "SetAtomicInstanceOrphaned"},
    {ZVAutoAssetErrorSetIdentifierNotFound, "SetIdentifierNotFound"},
    {ZVAutoAssetErrorSetJobNoLatestToVend, "SetJobNoLatestToVend"},
    {ZVAutoAssetErrorSetJobNewerOncePersonalized, "SetJobNewerOncePersonalized"},
    {ZVAutoAssetErrorSetNotYetServiced, "SetNotYetServiced"},
    {ZVAutoAssetErrorSetJobActive, "SetJobActive"},
    {ZVAutoAssetErrorPolicyInvalidClientRequest, "PolicyInvalidClientRequest"},
    {ZVAutoAssetErrorPolicyInvalidUserInitiated, "PolicyInvalidUserInitiated"},
    {ZVAutoAssetErrorPolicyInvalidLockInhibits, "PolicyInvalidLockInhibits"},
    {ZVAutoAssetErrorPolicyInvalidBlockCheck, "PolicyInvalidBlockCheck"},
    {ZVAutoAssetErrorInvalidForLockerMode, "InvalidForLockerMode"},
    {ZVAutoAssetErrorRestrictedToLockerMode, "RestrictedToLockerMode"},
    {ZVAutoAssetErrorNoSharedLock, "NoSharedLock"},
    {ZVAutoAssetErrorFailedSharedLockPreparation, "FailedSharedLockPreparation"},
    {ZVAutoAssetErrorShortTermLocked, "ShortTermLocked"},
    {ZVAutoAssetErrorStagingOperationReplaced, "StagingOperationReplaced"},
    {ZVAutoAssetErrorStagingDetermineUnableWhenRequired, "StagingDetermineUnableWhenRequired"},
    {ZVAutoAssetErrorStagingDetermineUnableNoRequired, "StagingDetermineUnableNoRequired"},
    {ZVAutoAssetErrorStagingDetermineAlreadyDownloading, "StagingDetermineAlreadyDownloading"},
    {ZVAutoAssetErrorStagingDetermineAlreadyDownloaded, "StagingDetermineAlreadyDownloaded"},
    {ZVAutoAssetErrorStagingWrongMode, "StagingWrongMode"},
    {ZVAutoAssetErrorStagingAlreadyDetermining, "StagingAlreadyDetermining"},
    {ZVAutoAssetErrorStagingNoGroupsStaged, "StagingNoGroupsStaged"},
    {ZVAutoAssetErrorStagingOperationCanceled, "StagingOperationCanceled"},
    {ZVAutoAssetErrorStagingDownloadUnableWhenRequired, "StagingDownloadUnableWhenRequired"},
    {ZVAutoAssetErrorStagingDifferentClientThanLatched, "StagingDifferentClientThanLatched"},
    {ZVAutoAssetErrorStagingSpecifierNotInLookupResults, "StagingSpecifierNotInLookupResults"},
    {ZVAutoAssetErrorBlockedNoNetwork, "BlockedNoNetwork"},
    {ZVAutoAssetErrorBlockedRecentUserActivity, "BlockedRecentUserActivity"},
    {ZVAutoAssetErrorBlockedSuspendedForSoftwareUpdate, "BlockedSuspendedForSoftwareUpdate"},
    {ZVAutoAssetErrorNotImplemented, "NotImplemented"},
};

}  // namespace

// Builds operation, colon, name, and the number in brackets. For the operation "lock" and the code
// ZVAutoAssetErrorSetJobActive the text is "lock:SetJobActive(N)", where N is the numeric value of
// that code.
std::string ZVAutoAssetError::summaryForCode(std::int64_t code,
                                             const OptionalString& fromOperation) {
  // The fallback is the bare prefix that the table's names leave out, in place of nameOfCode()'s
  // own "UNKNOWN", so a code without a row reads "lock:ZVAutoAssetError(N)". The number is printed
  // in both cases, which keeps a code that has no name identifiable. The code is 64 bits wide,
  // hence %lld.
  return formatText("%@:%@(%lld)", fromOperation, nameOfCode(kErrorNames, code, "ZVAutoAssetError"),
                    code);
}

// The code is not checked against the table: one without a row gives an Error as well, with the
// same number and the fallback name in its text. ZVAutoAssetErrorSUCCESS gets no special treatment
// either and also yields an Error object, so callers decide beforehand whether there is anything
// to report.
Ref<Error> ZVAutoAssetError::buildError(std::int64_t code, const OptionalString& fromOperation,
                                        const Ref<Error>& underlyingError,
                                        const OptionalString& description) {
  const std::string summary = summaryForCode(code, fromOperation);
  // The brackets set the generated part apart from the caller's words. With the description "no
  // space" the text is "[lock:SetJobActive(N)] no space"; without one it ends at the closing
  // bracket. The choice depends on whether a description is present, not on its length.
  const std::string text =
      description ? formatText("[%@] %@", summary, description) : formatText("[%@]", summary);
  // The code travels as a number beside the text, so callers can compare it and need not parse the
  // description. The underlying error is passed on as it came, with no test for null here.
  return Error::make(
      kDomain, code,
      {{Error::kLocalizedDescriptionKey, text}, {Error::kUnderlyingErrorKey, underlyingError}});
}

}  // namespace orvane
