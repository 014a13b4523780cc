#include "catalogue/firstgen/errors.h"
#include "catalogue/support/log.h"
#include "catalogue/support/results.h"
#include "orvane/catalogue/firstgen/asset.h"
#include "orvane/platform/queue/queue.h"
#include "platform/queue/dispatch.h"

namespace orvane {
namespace {

void failLater(const char* operation, YXAsset::Completion completion) {
  post(*Queue::concurrent(), std::move(completion), _YXErrorForV1Deprecation(operation));
}

bool fail(const char* operation, LogLevel level, Format<1> record, Ref<Error>* error) {
  const Ref<Error> deprecation = _YXErrorForV1Deprecation(operation);
  ORVANE_LOG(catalogueLog(), level, record, deprecation);
  setOut(error, deprecation);
  return false;
}

void logCancelResult(ZVCancelDownloadResult result) {
  if (isCancelDownloadResultFailure(result)) {
    ORVANE_LOG_ERROR(catalogueLog(), "[WARNING] Could not cancel v1 download: %lld %{public}@",
                     result, stringForZVCancelDownloadResult(result));
  } else {
    ORVANE_LOG_INFO(catalogueLog(), "Successful cancel v1 download: %lld %{public}@", result,
                    stringForZVCancelDownloadResult(result));
  }
}

}  // namespace

void YXAsset::cancelDownload(Completion completion) const {
  logDeprecation();
  if (!zvAsset) {
    failLater("cancelDownload", std::move(completion));
    return;
  }
  Queue::concurrent()->async([asset = zvAsset, completion = std::move(completion)] {
    asset->cancelDownload([completion](ZVCancelDownloadResult result) {
      logCancelResult(result);
      failLater("cancelDownload", completion);
    });
  });
}

bool YXAsset::cancelDownloadAndReturnError(Ref<Error>* error) const {
  logDeprecation();
  if (zvAsset) {
    logCancelResult(zvAsset->cancelDownloadSync());
  }
  setOut(error, _YXErrorForV1Deprecation("cancelDownloadAndReturnError"));
  return false;
}

void YXAsset::pauseDownload(Completion completion) const {
  logDeprecation();
  failLater("pauseDownload", std::move(completion));
}

bool YXAsset::pauseDownloadAndReturnError(Ref<Error>* error) const {
  logDeprecation();
  return fail("pauseDownloadAndReturnError", LogLevel::kError,
              "[WARNING] Could not pause asset download: %{public}@", error);
}

void YXAsset::resumeDownload(Completion completion) const {
  logDeprecation();
  failLater("resumeDownload", std::move(completion));
}

bool YXAsset::resumeDownloadAndReturnError(Ref<Error>* error) const {
  logDeprecation();
  return fail("resumeDownloadAndReturnError", LogLevel::kError,
              "[WARNING] Could not resume asset download: %{public}@", error);
}

void YXAsset::purge(Completion completion) const {
  logDeprecation();
  failLater("purge", std::move(completion));
}

bool YXAsset::purgeAndReturnError(Ref<Error>* error) const {
  return fail("purgeAndReturnError", LogLevel::kError,
              "[WARNING] Could not purge asset: %{public}@", error);
}

void YXAsset::adjustDownloadOptions(const Dictionary& /*options*/, Completion completion) const {
  logDeprecation();
  failLater("adjustDownloadOptions", std::move(completion));
}

bool YXAsset::requiredDiskSpaceIsAvailableForDownloadOptions(const Dictionary& /*options*/,
                                                             std::int64_t* /*requiredBytes*/,
                                                             Ref<Error>* error) const {
  logDeprecation();
  return fail(
      "requiredDiskSpaceIsAvailableForDownloadOptions", LogLevel::kInfo,
      "Could not get space available for downloading as downloading an YXAsset is deprecated, use ZVAsset: %{public}@",
      error);
}

std::int64_t YXAsset::garbageCollectionBehavior() const {
  logDeprecation();
  return 1;
}

void YXAsset::setGarbageCollectionBehavior(std::int64_t /*behavior*/) {
  logDeprecation();
  ORVANE_LOG_INFO(catalogueLog(), "Could not send garbage collection behavior message: %{public}@",
                  _YXErrorForV1Deprecation("setGarbageCollectionBehavior"));
}

Date YXAsset::installDate() const {
  logDeprecation();
  return Date::now();
}

}  // namespace orvane
