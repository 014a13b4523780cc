#include "catalogue/support/results.h"

#include "catalogue/support/log.h"

namespace orvane {
namespace {

enum Outcome : bool { kFailure, kBenign };

/// The tables are indexed by code.
struct Row {
  const char* name;
  const char* description = nullptr;
  Outcome outcome = kFailure;
};

constexpr Row kQueryResults[] = {
    {"ZVQuerySuccessful", "Query successful.", kBenign},
    {"ZVQueryVyxError", "Query failed due to VYX error."},
    {"ZVQueryCatalogNotDownloaded", "Query may be incomplete as there was no catalog.", kBenign},
    {"ZVQueryFailed", "Query failed."},
    {"ZVQueryDaemonExit", "Query failed due to orvaned exiting, the system may be under load."},
    {"ZVQueryNotEntitled", "Query failed due to the client not having a required entitlement."},
    {"ZVQueryCannotCreateMessage", "Query failed due to being unable to create an VYX message."},
    {"ZVQueryNilAssetType", "Query failed due to the asset type being invalid."},
    {"ZVQueryParamsEncodeFailure",
     "Query failed due to not being able to encode the parameters provided by the client."},
    {"ZVQueryBeforeFirstUnlock",
     "Query failed due to the device not yet providing access to user data, usually due to the device being locked."},
    {"ZVQueryCouldNotEncodeResults",
     "Query failed due to not being able to encode the results to give to the client."},
    {"ZVQueryVyxLengthError",
     "Query failed due an VYX failure confirming the length of the field."},
    {"ZVQueryUnknownResult", "Query failed unexpectedly."},
    {"ZVQueryTooManyResults", "Query failed due to having too many results."},
    {"ZVQueryHasAllowedDifferences",
     "Query found a matching item, but the asset found has some differences from the request which were allowable by the client.",
     kBenign},
};

constexpr Row kCancelResults[] = {
    {"ZVCancelSucceeded", "Cancel of download was successful.", kBenign},
    {"MSCancelVyxError", "Cancel of download had VYX error."},
    {"ZVCancelConnectionInterupted",
     "Cancel of download request sent but VYX connection interrupted."},
    {"ZVCancelWasNotDownloading", "Cancel of download not needed because it was not downloading.",
     kBenign},
    {"ZVCancelFailed", "Cancel of download failed."},
    {"ZVCancelNotEntitled", "Cancel of download not possible as client was not entitled."},
    {"ZVCancelNotApplicableForRequireByOs",
     "Cancel of download not needed because the asset is part of the OS.", kBenign},
    {"ZVCancelNotApplicableForInstalledWithOs",
     "Cancel of download not needed because the asset is preinstalled with the OS.", kBenign},
};

constexpr Row kPurgeResults[] = {
    {"ZVPurgeSucceeded"},
    {"ZVPurgeVyxError", "Purge attempt failed due to daemon culloff/crash."},
    {"ZVPurgeConnectionInterrupted"},
    {"ZVPurgeAssetDidntExist", "Purge failed as the asset was not present locally."},
    {"ZVPurgeAssetCouldntPurge", "Purge failed as the attempt to delete the directory failed."},
    {"ZVPurgeFailed"},
    {"ZVPurgeNotEntitled", "Purge failed due to the calling process not being entitled."},
    {"ZVPurgeNotApplicableForRequireByOs",
     "RequiredByOS assets are in the system partition and cannot be collected."},
    {"ZVPurgeCouldNotCancelAllDownloads",
     "Purge failed as all inflight downloads could not be cancelled."},
    {"ZVPurgeCannotCreateMessage"},
    {"ZVPurgeEncodingFailure"},
    {"ZVPurgeFailedBeforeFirstUnlock", "Purge failed as the device is before first unlock."},
    {"ZVPurgePartiallyComplete"},
};

constexpr const char* kReturnTypes[] = {
    "ZVCatalogOnly",
    "ZVInstalledOnly",
    "ZVUnionOfCatalogInstalled",
    "ZVPreinstalledOnly",
    "ZVCatalogButNotInstalledOnly",
    "ZVStrictlyCatalogOnly",
    "ZVStrictlyObsoleteOnly",
};

constexpr const char* kAssetStates[] = {
    "ZVUnknown",     "ZVNotPresent",   "ZVInstalled",       "ZVInstalledNotInCatalog",
    "ZVDownloading", "ZVRequiredByOs", "ZVInstalledWithOs",
};

constexpr const char* kVyxErrors[] = {
    "ZVVyxErrorNone",          "ZVVyxErrorParamMissing",         "ZVVyxErrorLengthZero",
    "ZVVyxErrorLengthMissing", "ZVVyxErrorLengthMismatch",       "ZVVyxErrorDataMismatch",
    "ZVVyxErrorEmptyData",     "ZVVyxErrorConnectionTerminated", "ZVVyxErrorUnableToReply",
};

constexpr const char* kOperationResults[] = {
    "ZVOperationSuccessful",  "ZVOperationVyxError",      "ZVOperationFailed",
    "ZVOperationNotEntitled", "ZVOperationUnknownResult", "ZVOperationInvalid",
};

}  // namespace

std::string stringForZVQueryResult(ZVQueryResult result) {
  return nameForCode(kQueryResults, result, "ZVQueryResult%llu");
}

std::string stringForZVQueryReturnTypes(ZVQueryReturnTypes types) {
  return nameForCode(kReturnTypes, types, "ZVQueryReturnTypes%llu");
}

std::string stringForZVAssetState(ZVAssetState state) {
  return nameForCode(kAssetStates, state, "ZVAssetState%llu");
}

std::string stringForZVVyxError(ZVVyxError error) {
  return nameForCode(kVyxErrors, error, "ZVVyxError%llu");
}

std::string stringForZVOperationResult(ZVOperationResult result) {
  return nameForCode(kOperationResults, result, "ZVOperationResult%llu");
}

std::string stringForZVCancelDownloadResult(ZVCancelDownloadResult result) {
  return nameForCode(kCancelResults, result, "ZVCancelDownloadResult%llu");
}

std::string stringForZVPurgeResult(ZVPurgeResult result) {
  return nameForCode(kPurgeResults, result, "ZVPurgeResult%llu");
}

std::string errorStringForZVQueryResult(ZVQueryResult result) {
  const Row* row = rowForCode(kQueryResults, result);
  return row != nullptr ? row->description
                        : formatText("Query failed due to Error %lld (%@).", result,
                                     stringForZVQueryResult(result));
}

std::string errorStringForZVCancelDownloadResult(ZVCancelDownloadResult result) {
  const Row* row = rowForCode(kCancelResults, result);
  return row != nullptr ? row->description
                        : formatText("Download failed due to Error %lld (%@).", result,
                                     stringForZVCancelDownloadResult(result));
}

std::string errorStringForZVPurgeResult(ZVPurgeResult result) {
  const Row* row = rowForCode(kPurgeResults, result);
  if (row == nullptr || row->description == nullptr) {
    return formatText("Purge failed due to error %llu", static_cast<std::uint64_t>(result));
  }
  return row->description;
}

bool isQueryResultFailure(ZVQueryResult result) {
  const Row* row = rowForCode(kQueryResults, result);
  return row == nullptr || row->outcome == kFailure;
}

bool isCancelDownloadResultFailure(ZVCancelDownloadResult result) {
  const Row* row = rowForCode(kCancelResults, result);
  if (row == nullptr) {
    ORVANE_LOG_ERROR(catalogueLog(), "Unknown ZVCancelDownloadResult: %ld (%{public}@)", result,
                     stringForZVCancelDownloadResult(result));
    return true;
  }
  return row->outcome == kFailure;
}

std::string ZVStringForZVQueryResult(ZVQueryResult result) {
  return stringForZVQueryResult(result);
}

std::string ZVStringForZVQueryReturnTypes(ZVQueryReturnTypes types) {
  return stringForZVQueryReturnTypes(types);
}

std::string ZVStringForZVAssetState(ZVAssetState state) { return stringForZVAssetState(state); }

std::string ZVStringForZVVyxError(ZVVyxError error) { return stringForZVVyxError(error); }

std::string ZVStringForZVOperationResult(ZVOperationResult result) {
  return stringForZVOperationResult(result);
}

std::string ZVStringForZVCancelDownloadResult(ZVCancelDownloadResult result) {
  return stringForZVCancelDownloadResult(result);
}

std::string ZVStringForZVPurgeResult(ZVPurgeResult result) {
  return stringForZVPurgeResult(result);
}

std::string ZVStringForZVDownloadResult(ZVDownloadResult result) {
  return stringForZVDownloadResult(result);
}

bool ZVIsQueryResultFailure(ZVQueryResult result) { return isQueryResultFailure(result); }

bool ZVIsCancelDownloadResultFailure(ZVCancelDownloadResult result) {
  return isCancelDownloadResultFailure(result);
}

bool ZVIsDownloadResultFailure(ZVDownloadResult result) { return isDownloadResultFailure(result); }

}  // namespace orvane
