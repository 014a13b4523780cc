#include "catalogue/assets/attributes.h"
#include "catalogue/assets/completion.h"
#include "catalogue/assets/reply.h"
#include "catalogue/channel/send.h"
#include "catalogue/support/errors.h"
#include "catalogue/support/log.h"
#include "catalogue/support/results.h"
#include "catalogue/support/validation.h"
#include "orvane/catalogue/assets/asset.h"
#include "orvane/catalogue/commands/asset_commands.h"
#include "orvane/catalogue/commands/settings.h"

namespace orvane {
namespace {

constexpr ReplyReading<ZVDownloadResult> kDownload{
    .codeForVyxError = ZVDownloadVyxError,
    .nameOf = stringForZVDownloadResult,
    .replyRecord = "Got the download asset reply for %{public}@, response: %ld (%{public}@)",
    .errorRecord = "Error on the download asset reply for %{public}@, response: %ld (%{public}@)",
};

/// What outlives the call that starts a download.
struct AssetDownload {
  OptionalString assetType;
  OptionalString assetId;
  ZVAsset::DownloadCompletionWithError completion;
};

void _invokeClientDownloadCompletionAlreadyOnQueue(ZVDownloadResult result,
                                                   const AssetDownload& download) {
  _getClientCallbackQueue()->assertCurrent();
  if (download.completion) {
    const std::string subject =
        formatText("Asset download for %@ %@", download.assetType, download.assetId);
    download.completion(result, errorForDownloadResult(result, subject));
  }
}

void invokeClientDownloadCompletion(ZVDownloadResult result, AssetDownload download) {
  _getClientCallbackQueue()->async([result, download = std::move(download)] {
    _invokeClientDownloadCompletionAlreadyOnQueue(result, download);
  });
}

/// Why the asset cannot be downloaded with any options.
std::optional<ZVDownloadResult> downloadRefusal(const ZVAsset& asset) {
  if (!asset.assetType() || !asset.assetId()) {
    return ZVDownloadAssetBadMetaData;
  }
  if (const Value& purpose = asset.assetProperty(kPurposeAttribute);
      purpose.isPresent() && !purpose.isString()) {
    return ZVDownloadMalformedPurpose;
  }
  switch (asset.state()) {
    case ZVInstalledWithOs:
      return ZVDownloadNotApplicableForInstalledWithOs;
    case ZVRequiredByOs:
      return ZVDownloadNotApplicableForRequireByOs;
    default:
      return std::nullopt;
  }
}

void adaptOptions(const ZVAsset& asset, ZVDownloadOptions& options) {
  if (options.timeoutIntervalForResource == ZVDownloadOptions::kNoTimeoutChosen) {
    options.timeoutIntervalForResource = asset.calculateTimeout();
  }
  if (const Value& useCache = asset.assetProperty(kCacheServerAttribute); useCache.isNumber()) {
    options.canUseLocalCacheServer = useCache.boolValue();
    ORVANE_LOG_INFO(catalogueLog(), "Using caching server for %{public}@ %{public}@ is enabled: %d",
                    asset.assetType(), asset.assetId(), options.canUseLocalCacheServer);
  }
}

}  // namespace

void ZVAsset::attachProgressCallBack(ZVProgressCallback callBack) const {
  if (isIdentified()) {
    _getCommsManager().progress().attachProgressHandler(
        taskDescriptorForDownload(assetType(), assetId_, purposeAttribute()), std::move(callBack));
  }
}

bool ZVAsset::nonUserInitiatedDownloadsAllowed() const {
  return _ZVclientSendGetNonUserInitiatedDownloadsAllowedForAssetType(assetType());
}

void ZVAsset::startDownload(DownloadCompletion completion) const {
  startDownload(nullptr, std::move(completion));
}

void ZVAsset::startDownload(const Ref<ZVDownloadOptions>& options,
                            DownloadCompletion completion) const {
  startDownload(options, droppingError(std::move(completion)));
}

void ZVAsset::startDownload(const Ref<ZVDownloadOptions>& options,
                            DownloadCompletionWithError completion) const {
  commonAssetDownload(Value(), options, std::move(completion));
}

void ZVAsset::commonAssetDownload(const Value& extractor, const Ref<ZVDownloadOptions>& options,
                                  DownloadCompletionWithError completion) const {
  AssetDownload download{assetType(), assetId_, std::move(completion)};
  if (const auto refusal = downloadRefusal(*this)) {
    invokeClientDownloadCompletion(*refusal, std::move(download));
    return;
  }

  const Ref<ZVDownloadOptions> effective = options ? options : ZVDownloadOptions::init();
  if (suAssetTypes().contains(assetType())) {
    effective->allowDaemonConnectionRetries = true;
  }
  if (effective->discretionary && !nonUserInitiatedDownloadsAllowed()) {
    ORVANE_LOG_INFO(
        catalogueLog(),
        "Cannot download %{public}@ %{public}@ unless the download is user-initiated (non-discretionary) as the user has turned off background system file updates (check first if nonUserInitiatedDownloadsAllowed).",
        assetType(), assetId_);
    invokeClientDownloadCompletion(ZVDownloadNotAllowed, std::move(download));
    return;
  }
  adaptOptions(*this, *effective);

  _ZVsendDownloadAsset(effective, assetType(), assetId_,
                       assetProperty(kDownloadSizeAttribute).integerValue(),
                       assetProperty(kBaseUrlAttribute).string(),
                       assetProperty(kRelativePathAttribute).string(), /*notificationInterval=*/0,
                       extractor, purpose(), [download = std::move(download)](const Value& reply) {
                         _invokeClientDownloadCompletionAlreadyOnQueue(
                             kDownload.readFrom(reply, download.assetType), download);
                       });
}

}  // namespace orvane
