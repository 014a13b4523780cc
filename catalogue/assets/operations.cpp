#include "catalogue/assets/attributes.h"
#include "catalogue/assets/reply.h"
#include "catalogue/channel/send.h"
#include "catalogue/commands/download_options.h"
#include "catalogue/support/errors.h"
#include "catalogue/support/log.h"
#include "catalogue/support/plist.h"
#include "catalogue/support/results.h"
#include "catalogue/support/validation.h"
#include "orvane/catalogue/assets/asset.h"
#include "orvane/catalogue/commands/asset_commands.h"
#include "platform/queue/dispatch.h"

namespace orvane {
namespace {

constexpr std::int64_t kDefaultUnarchivedSize = 1'000'000;

constexpr ReplyReading<ZVCancelDownloadResult> kCancel{
    .codeForVyxError = ZVCancelFailed,
    .nameOf = stringForZVCancelDownloadResult,
    .replyRecord = "Got the cancel download asset reply for %{public}@, response: %ld (%{public}@)",
    .errorRecord =
        "Error on the cancel download asset reply for %{public}@, response: %ld (%{public}@)",
};

constexpr ReplyReading<ZVPurgeResult> kPurge{
    .codeForVyxError = ZVPurgeFailed,
    .nameOf = stringForZVPurgeResult,
    .replyRecord = "Got the purge asset reply for %{public}@, response: %ld (%{public}@)",
    .errorRecord =
        "Error on the purge asset reply for %{public}@, response: %ld (%{public}@) due to VYX_TYPE_ERROR",
};

constexpr ReplyReading<ZVOperationResult> kConfig{
    .codeForVyxError = ZVOperationFailed,
    .nameOf = stringForZVOperationResult,
    .replyRecord = "Got the config download reply for %{public}@, response: %ld (%{public}@)",
    .errorRecord = "Error on the config download reply for %{public}@, response: %ld (%{public}@)",
};

/// Reads a whole reply as a ZVReplyHandler, or else the answer as it came. `assetType` is the
/// asset's own, which never changes: sharing it takes no memory.
template <class Result>
auto replyHandler(const ReplyReading<Result>& reading, Ref<const OptionalString> assetType,
                  std::function<void(Result)> completion) {
  return [&reading, assetType = std::move(assetType),
          completion = std::move(completion)](const auto& reply) {
    const Result result = reading.readFrom(reply, *assetType);
    if (completion) {
      completion(result);
    }
  };
}

std::optional<ZVCancelDownloadResult> cancelRefusal(ZVAssetState state, bool isIdentified) {
  if (state == ZVRequiredByOs) {
    return ZVCancelNotApplicableForRequireByOs;
  }
  if (state == ZVInstalledWithOs) {
    return ZVCancelNotApplicableForInstalledWithOs;
  }
  return isIdentified ? std::nullopt : std::optional(ZVCancelFailed);
}

std::optional<ZVPurgeResult> purgeRefusal(ZVAssetState state, bool isIdentified) {
  if (state == ZVRequiredByOs) {
    return ZVPurgeNotApplicableForRequireByOs;
  }
  return isIdentified ? std::nullopt : std::optional(ZVPurgeFailed);
}

}  // namespace

void ZVAsset::cancelDownload(CancelCompletion completion) const {
  ORVANE_LOG_INFO(catalogueLog(), "the current state is: %ld", state());
  if (const auto refusal = cancelRefusal(state(), isIdentified())) {
    post(*_getClientCallbackQueue(), std::move(completion), *refusal);
    return;
  }
  // As _ZVsendCancelDownload() sends it, with the handler kept beside the request.
  _getCommsManager().sendAsyncUndecoded(replyHandler(kCancel, assetType_, std::move(completion)),
                                        ZV_CANCEL_DOWNLOAD, assetType(), assetId_, purpose());
}

ZVCancelDownloadResult ZVAsset::cancelDownloadSync() const {
  if (const auto refusal = cancelRefusal(state(), isIdentified())) {
    return *refusal;
  }
  const auto result = sendSync(AssetRequest(ZV_CANCEL_DOWNLOAD, assetType(), assetId_),
                               "-[ZVAsset cancelDownloadSync]", ZVCancelFailed)
                          .result;
  if (result != ZVCancelSucceeded) {
    ORVANE_LOG_INFO(catalogueLog(), "Cancel sync check failure server side");
  }
  return result;
}

void ZVAsset::purge(PurgeCompletion completion) const {
  if (const auto refusal = purgeRefusal(state(), isIdentified())) {
    post(*_getClientCallbackQueue(), std::move(completion), *refusal);
    return;
  }
  _ZVsendPurgeAsset(assetType(), assetId_, state(),
                    replyHandler(kPurge, assetType_, std::move(completion)));
}

void ZVAsset::purgeWithError(PurgeCompletionWithError completion) const {
  purge([completion = std::move(completion)](ZVPurgeResult result) {
    if (completion) {
      completion(result, errorForPurgeResult(result));
    }
  });
}

ZVPurgeResult ZVAsset::purgeSync() const {
  if (const auto refusal = purgeRefusal(state(), isIdentified())) {
    return *refusal;
  }
  Dictionary request = makeAssetRequest(ZV_PURGE_ASSET, assetType(), assetId_, purpose());
  request.set("assetState", static_cast<std::uint64_t>(state()));
  const auto result = sendSync(std::move(request), "-[ZVAsset purgeSync]", ZVPurgeFailed).result;
  ORVANE_LOG_INFO(catalogueLog(), "Result from purge sync: %ld (%{public}@)", result,
                  stringForZVPurgeResult(result));
  if (result != ZVPurgeSucceeded) {
    ORVANE_LOG_INFO(catalogueLog(), "Purge sync check failure server side");
  }
  return result;
}

void ZVAsset::configDownload(const Ref<ZVDownloadConfig>& config,
                             ConfigCompletion completion) const {
  if (!isIdentified()) {
    post(*_getClientCallbackQueue(), std::move(completion), ZVOperationFailed);
    return;
  }
  _ZVsendConfigDownload(assetType(), assetId_, purpose(), config,
                        replyHandler(kConfig, assetType_, std::move(completion)));
}

ZVOperationResult ZVAsset::configDownloadSync(const Ref<ZVDownloadConfig>& config) const {
  if (!isWellFormedPurpose(purposeAttribute())) {
    ORVANE_LOG_INFO(catalogueLog(), "Config download failure due to invalid purpose");
    return ZVOperationFailed;
  }
  if (!isIdentified()) {
    return ZVOperationFailed;
  }
  Dictionary request = makeAssetRequest(ZV_CONFIG_DOWNLOAD, assetType(), assetId_, purpose());
  addDownloadConfig(config, request);
  const auto result = sendSync(std::move(request), "-[ZVAsset configDownloadSync:]").result;
  if (result != ZVOperationSuccessful) {
    ORVANE_LOG_INFO(catalogueLog(),
                    "Config download sync check failure server side: %lld (%{public}@)", result,
                    stringForZVOperationResult(result));
  }
  return result;
}

bool ZVAsset::spaceCheck(std::int64_t* size) const {
  const auto unarchivedSize = determineUnarchiveSizeFromAttributes(attributes_);
  setOut(size, unarchivedSize.value_or(kDefaultUnarchivedSize));
  if (!unarchivedSize) {
    ORVANE_LOG_INFO(
        catalogueLog(),
        "Unable to get unarchived size for asset. Using default of %lld for non-local asset.",
        kDefaultUnarchivedSize);
    return wasLocal();
  }

  Dictionary request =
      makeRequest(ZV_SPACE_CHECK, {{"_UnarchivedSize", formatText("%lld", *unarchivedSize)}});
  const auto result = sendSync(std::move(request), "-[ZVAsset spaceCheck:]").result;
  ORVANE_LOG_INFO(catalogueLog(), "Result from space check: %ld (%{public}@)", result,
                  stringForZVOperationResult(result));
  if (result != ZVOperationSuccessful) {
    ORVANE_LOG_INFO(catalogueLog(), "Space check failure server side");
  }
  return result == ZVOperationSuccessful;
}

bool ZVAsset::overrideGarbageCollectionThreshold(std::uint64_t days) const {
  if (!isIdentified()) {
    return false;
  }
  Dictionary request = makeAssetRequest(ZV_OVERRIDE_GC, assetType(), assetId_);
  request.set("GCOverrideDays", days);
  const auto result =
      sendSync(std::move(request), "-[ZVAsset overrideGarbageCollectionThreshold:]").result;
  ORVANE_LOG_INFO(catalogueLog(),
                  "Result from overrideGarbageCollectionThreshold: %ld (%{public}@)", result,
                  stringForZVOperationResult(result));
  if (result != ZVOperationSuccessful) {
    ORVANE_LOG_INFO(catalogueLog(), "overrideGarbageCollectionThreshold failure server side");
  }
  return result == ZVOperationSuccessful;
}

}  // namespace orvane
