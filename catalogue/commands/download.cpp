#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "catalogue/channel/queues.h"
#include "catalogue/channel/send.h"
#include "catalogue/commands/download_options.h"
#include "catalogue/support/log.h"
#include "orvane/catalogue/commands/asset_commands.h"
#include "platform/queue/clock.h"

namespace orvane {
namespace {

constexpr std::chrono::seconds kResendDelay{5};
constexpr std::chrono::seconds kResendWindow{180};

/// An asset download that is resent while the daemon is not ready.
struct PatientDownload {
  Dictionary request;
  std::string taskDescriptor;
  ZVReplyHandler completion;
  std::chrono::nanoseconds firstAttempt;
  /// Each reply takes them out of the registry.
  ProgressRegistry::Callbacks progressCallbacks;
};

void attempt(const Ref<const PatientDownload>& download);

void resend(const Ref<const PatientDownload>& download) {
  if (!download->progressCallbacks.empty()) {
    ORVANE_LOG_INFO(catalogueLog(), "Re-registering %lu progress callbacks",
                    download->progressCallbacks.size());
    _getCommsManager().progress().restoreProgressCallbacks(download->progressCallbacks,
                                                           download->taskDescriptor);
  }
  ORVANE_LOG_INFO(catalogueLog(), "Retrying download [%{public}@, %{public}@]",
                  download->request["AssetType"], download->request["AssetId"]);
  attempt(download);
}

void attempt(const Ref<const PatientDownload>& download) {
  const auto handleReply = [download](const Value& reply) {
    if (resultOf(reply, ZVDownloadVyxError) == ZVDownloadDaemonNotReady &&
        monotonicTime() - download->firstAttempt < kResendWindow) {
      ORVANE_LOG_INFO(catalogueLog(),
                      "Daemon not ready - retrying download in %d seconds [%{public}@, %{public}@]",
                      kResendDelay.count(), download->request["AssetType"],
                      download->request["AssetId"]);
      getRetryVyxDelayQueue()->after(kResendDelay, [download] { resend(download); });
    } else if (download->completion) {
      download->completion(reply);
    }
  };
  _getCommsManager().sendAsync(download->request, handleReply, download->taskDescriptor);
}

ZVDownloadResult addOptions(const Ref<ZVDownloadOptions>& options, Dictionary& request) {
  if (addDownloadOptions(options, request)) {
    return kReadyToSend;
  }
  ORVANE_LOG_INFO(catalogueLog(), "Bad options for asset type: %{public}@ not sending message",
                  request["AssetType"]);
  return ZVDownloadBadOptions;
}

ZVDownloadResult addExtractor(const Value& extractor, Dictionary& request) {
  if (!extractor.isPresent()) {
    ORVANE_LOG_INFO(catalogueLog(), "No extractor specified");
    return kReadyToSend;
  }
  return addObjectToMessage(extractor, &request, "stExtractorLength", "stExtractor")
             ? kReadyToSend
             : ZVDownloadInvalidRPExtractor;
}

}  // namespace

void _ZVsendDownloadAsset(const Ref<ZVDownloadOptions>& options, const OptionalString& assetType,
                          const OptionalString& assetId, std::int64_t downloadSize,
                          const OptionalString& baseUrl, const OptionalString& relativeUrl,
                          std::uint64_t notificationInterval, const Value& extractor,
                          const OptionalString& purpose, ZVReplyHandler completion) {
  Dictionary request =
      makeRequest(ZV_DOWNLOAD_ASSET, {
                                         {"AssetType", assetType},
                                         {"AssetId", assetId},
                                         {"Purpose", purpose},
                                         {"BaseUrlKey", baseUrl},
                                         {"RelativeUrlKey", relativeUrl},
                                         {"downloadSize", downloadSize},
                                         {"notificationInterval", notificationInterval},
                                     });
  ZVDownloadResult code = ZVDownloadAssetBadMetaData;
  if (assetType && assetId && relativeUrl) {
    code = addOptions(options, request);
  } else {
    ORVANE_LOG_INFO(
        catalogueLog(),
        "Bad asset meta data, cannot download: %{public}@ %{public}@ %{public}@ %{public}@",
        assetType, assetId, baseUrl, relativeUrl);
  }
  if (code == kReadyToSend) {
    code = addExtractor(extractor, request);
  }
  if (code != kReadyToSend) {
    sendSyntheticReply(code, std::move(request), std::move(completion));
    return;
  }

  ORVANE_LOG_INFO(catalogueLog(), "The download size is: %lld", downloadSize);
  ZVVyxManager& manager = _getCommsManager();
  const std::string taskDescriptor = taskDescriptorForDownload(assetType, assetId, purpose);
  if (!options->allowDaemonConnectionRetries) {
    manager.sendAsync(std::move(request), std::move(completion), taskDescriptor);
    return;
  }
  attempt(std::make_shared<const PatientDownload>(PatientDownload{
      .request = std::move(request),
      .taskDescriptor = taskDescriptor,
      .completion = std::move(completion),
      .firstAttempt = monotonicTime(),
      .progressCallbacks = manager.progressCallbacksForAssetType(assetType, assetId, purpose),
  }));
}

void _ZVsendDownloadMetaData(const OptionalString& assetType, const Ref<ZVDownloadOptions>& options,
                             ZVReplyHandler completion) {
  Dictionary request = makeRequest(ZV_DOWNLOAD_METADATA, {{"AssetType", assetType}});
  const ZVDownloadResult code = assetType ? addOptions(options, request) : ZVDownloadNilAssetType;
  sendIfNecessary(code, std::move(request), std::move(completion));
}

}  // namespace orvane
