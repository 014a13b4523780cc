/*
 * Opens a lock file under a shared lock, reads the set status from it and returns both, or returns
 * an error and no open file. openLockFile runs the steps in order: take the lock, read through
 * readLockedSetStatus, then let checkStatus test the status and, on request, have validateEntry
 * test what its entries point to on disk. The checks return null for success and otherwise the
 * first problem found. A failure after the open goes through closeAfterFailure, which releases the
 * lock.
 */
#include "autoasset/sets/lock_file.h"

#include <cstddef>
#include <utility>

#include "autoasset/sets/lock_file_status.h"
#include "catalogue/support/log.h"
#include "orvane/autoasset/records/error.h"
#include "platform/object/text.h"
#include "platform/system/files.h"

namespace orvane::sets {
namespace {

constexpr std::string_view kStandardContent = "AssetData";
constexpr std::string_view kSecureContent = ".AssetData";

std::string shownInstance(const LockFileRequest& request) {
  // A request without an instance is for the latest file, which errors and log records show as
  // SYMLINK.
  return request.instance.value_or("SYMLINK");
}

/// Every description begins with the instance, the reason and the path.
template <class... Details>
Ref<Error> failure(const LockFileRequest& request, ZVAutoAssetErrorCode code,
                   Format<3 + sizeof...(Details)> description, const Details&... details) {
  // The description needs three placeholders plus one for each detail. A call with entry and
  // infoPath needs five, in the order instance, reason, path, entry, infoPath.
  return ZVAutoAssetError::buildError(
      code, request.operation, nullptr,
      formatText(description, shownInstance(request), request.reason, request.path, details...));
}

Ref<Error> validateEntry(const LockFileRequest& request,
                         const Ref<ZVAutoAssetSetAtomicEntry>& entry, bool& isSecure) {
  const std::optional<Url>& content = entry->localContentURL();
  if (!content) {
    return failure(
        request, ZVAutoAssetErrorInvalidValue,
        "AtomicEntry in locked set-status has nil localContentURL (%@) | lockReason:%@ | atomicInstanceFilename:%@ | nextAtomicEntry:%@",
        entry);
  }
  const std::string name = content->lastPathComponent();
  // The last path component alone decides the kind: "AssetData" is standard, ".AssetData" is
  // secure, and another name is refused. The caller reads isSecure only when this function returns
  // null.
  isSecure = name == kSecureContent;
  if (!isSecure && name != kStandardContent) {
    return failure(
        request, ZVAutoAssetErrorInvalidValue,
        "AtomicEntry in locked set-status that is neither standard nor secure asset (%@) | lockReason:%@ | atomicInstanceFilename:%@ | nextAtomicEntry:%@",
        entry);
  }
  // Info.plist is expected beside the content folder, not in it: content at /a/AssetData needs
  // /a/Info.plist.
  const std::string infoPath =
      content->deletingLastPathComponent().appendingPathComponent("Info.plist").path();
  if (!fileExists(infoPath)) {
    return failure(
        request, ZVAutoAssetErrorInvalidValue,
        "AtomicEntry in locked set-status has localContentURL where Info.plist is missing (%@) | lockReason:%@ | atomicInstanceFilename:%@ | nextAtomicEntry:%@ | infoPlistPath:%@",
        entry, infoPath);
  }
  if (isSecure) {
    // Secure content must also hold this file inside the folder itself, so /a/.AssetData needs
    // /a/.AssetData/System/Library/Baseworks/RestoreVersion.plist. Finding the folder's name and
    // its Info.plist does not show that the content is there.
    const std::string requiredPath =
        appendingPathComponent(content->path(), "System/Library/Baseworks/RestoreVersion.plist");
    if (!fileExists(requiredPath)) {
      return failure(
          request, ZVAutoAssetErrorInvalidValue,
          "AtomicEntry in locked set-status for secure grafted/mounted auto-asset where required content is missing (%@) | lockReason:%@ | atomicInstanceFilename:%@ | nextAtomicEntry:%@ | secureGraftedReqiredFilename:%@",
          entry, requiredPath);
    }
  }
  return nullptr;
}

Ref<Error> checkStatus(const LockFileRequest& request, const ZVAutoAssetSetStatus& status) {
  if (!status.latestDownloadedAtomicInstance) {
    return failure(
        request, ZVAutoAssetErrorMissingReference,
        "No latestDownloadedAtomicInstance in locked set-status from shared lock (%@) | lockReason:%@ | atomicInstanceFilename:%@");
  }
  const auto& entries = status.latestDowloadedAtomicInstanceEntries;
  // A missing list and an empty one count as the same error. Together with the check above, this
  // gives callers a status that names an instance and has entries, even when no content is
  // validated.
  if (!entries || entries->empty()) {
    return failure(
        request, ZVAutoAssetErrorNoValidEntries,
        "Empty latestDowloadedAtomicInstanceEntries in locked set-status from shared lock (%@) | lockReason:%@ | atomicInstanceFilename:%@");
  }
  if (!request.validatesContent) {
    return nullptr;
  }

  std::size_t secureCount = 0;
  // Stops at the first entry that fails, so the error names that entry and later ones are not
  // looked at.
  for (const auto& entry : *entries) {
    bool isSecure = false;
    if (auto error = validateEntry(request, entry, isSecure)) {
      return error;
    }
    secureCount += isSecure ? 1 : 0;
  }
  // Each entry adds at most one to secureCount, so the unsigned subtraction cannot wrap. Five
  // entries with two secure ones are logged as 3 standard and 2 secure.
  ORVANE_LOG_INFO(
      autoSetLog(),
      "ZV-auto-set[AUTO-SHORT-TERM][FRAMEWORK]{%{public}@:_shortTermOpenSharedLockFile} | successfully locked SHORT-TERM (%{public}@) | lockReason:%@ | atomicInstanceFilename:%{public}@ | standardURLs:%ld | secureURLs:%ld",
      request.operation, shownInstance(request), request.reason, request.path,
      entries->size() - secureCount, secureCount);
  return nullptr;
}

void closeAfterFailure(const LockFileRequest& request, Descriptor file) {
  // Read before the close, so that both log records can still name the descriptor.
  const int number = file.number();
  // A failed close is logged and goes no further; the caller still returns the error that led
  // here.
  if (const int errorNumber = file.close()) {
    ORVANE_LOG_ERROR(
        autoSetLog(),
        "ZV-auto-set[AUTO-SHORT-TERM][FRAMEWORK]{%{public}@:_shortTermOpenSharedLockFile}\n[SHORT_FILE_CLOSE][%d] (%{public}@) | lockReason:%@ | WARNING | failed close of shared lock file | atomicInstanceFilename:%{public}@ | errno:%d",
        request.operation, number, shownInstance(request), request.reason, request.path,
        errorNumber);
  } else {
    ORVANE_LOG_INFO(
        autoSetLog(),
        "ZV-auto-set[AUTO-SHORT-TERM][FRAMEWORK]{%{public}@:_shortTermOpenSharedLockFile}\n[SHORT_FILE_CLOSE][%d] (%{public}@) | lockReason:%@ | released sharedLockFileDescriptor | atomicInstanceFilename:%{public}@",
        request.operation, number, shownInstance(request), request.reason, request.path);
  }
}

}  // namespace

LockedFile openLockFile(const LockFileRequest& request) {
  int errorNumber = 0;
  Descriptor file = openWithSharedLock(request.path, errorNumber);
  if (!file.isOpen()) {
    ORVANE_LOG_ERROR(
        autoSetLog(),
        "ZV-auto-set[AUTO-SHORT-TERM][FRAMEWORK]{%{public}@:_shortTermOpenSharedLockFile} (%{public}@) | lockReason:%{public}@ | unable to obtain shared lock | atomicInstanceFilename:%{public}@ | errno:%d",
        request.operation, shownInstance(request), request.reason, request.path, errorNumber);
    return {
        .error = failure(
            request, ZVAutoAssetErrorNoSharedLock,
            "Unable to obtain shared lock (%@) | lockReason:%@ | atomicInstanceFilename:%@ | errno:%d",
            errorNumber)};
  }

  Ref<Error> error;
  // On failure this returns null and sets error. On success it leaves error null, and checkStatus
  // then decides its value.
  auto status = readLockedSetStatus(request.path, file, &error);
  if (status) {
    ORVANE_LOG_INFO(
        autoSetLog(),
        "ZV-auto-set[AUTO-SHORT-TERM][FRAMEWORK]{%{public}@:_shortTermOpenSharedLockFile}\n[SHORT_FILE_OPEN][%d] (%{public}@) | lockReason:%@ | successfully opened SHORT-TERM | atomicInstanceFilename:%{public}@ | ",
        request.operation, file.number(), shownInstance(request), request.reason, request.path);
    error = checkStatus(request, *status);
  }
  if (error) {
    // The file is moved out and closed before the return, so a refused status does not keep the
    // shared lock.
    closeAfterFailure(request, std::move(file));
    return {.error = error};
  }
  return {.file = std::move(file), .status = std::move(status)};
}

}  // namespace orvane::sets
