#include "orvane/catalogue/commands/asset_commands.h"

#include <string>
#include <string_view>
#include <utility>

#include "catalogue/channel/send.h"
#include "catalogue/commands/download_options.h"
#include "catalogue/support/log.h"
#include "catalogue/support/results.h"
#include "catalogue/support/validation.h"

namespace orvane {
namespace {

std::string_view existenceSuffix(const Value& reply) {
  const std::int64_t sign = reply["assetDataExistsPosNeg"].integerValue();
  if (sign == 0) {
    return "";
  }
  return sign > 0 ? ", exists: YES" : ", exists: NO";
}

std::string resultSuffix(ZVOperationResult result) {
  if (result == ZVOperationSuccessful) {
    return "";
  }
  return formatText(", unable to update last access time %ld (%@)", result,
                    stringForZVOperationResult(result));
}

}  // namespace

void _ZVsendCancelDownloadMetaData(const Value& assetType, const OptionalString& /*purpose*/,
                                   ZVReplyHandler completion) {
  Dictionary request = makeRequest(ZV_CANCEL_CATALOG_DOWNLOAD, {{"AssetType", assetType.string()}});
  if (assetType.isString()) {
    sendAsync(std::move(request), std::move(completion));
  } else {
    sendSyntheticReply(ZVCancelFailed, std::move(request), std::move(completion));
  }
}

void _ZVsendCancelDownload(const OptionalString& assetType, const OptionalString& assetId,
                           const OptionalString& purpose, ZVReplyHandler completion) {
  sendAssetSpecificMessageWithPurpose(assetType, assetId, purpose, ZV_CANCEL_DOWNLOAD,
                                      std::move(completion));
}

void _ZVsendPurgeAsset(const OptionalString& assetType, const OptionalString& assetId,
                       ZVAssetState assetState, ZVReplyHandler completion) {
  sendAssetSpecificWithMessage(assetType, assetId, ZV_PURGE_ASSET,
                               {{"assetState", static_cast<std::uint64_t>(assetState)}},
                               std::move(completion));
}

void _ZVsendConfigDownload(const OptionalString& assetType, const OptionalString& assetId,
                           const OptionalString& purpose, const Ref<ZVDownloadConfig>& config,
                           ZVReplyHandler completion) {
  Dictionary message{{"Purpose", isWellFormedPurpose(purpose) ? purpose : std::nullopt}};
  addDownloadConfig(config, message);
  sendAssetSpecificWithMessage(assetType, assetId, ZV_CONFIG_DOWNLOAD, message,
                               std::move(completion));
}

void _ZVsendDumpClientAccessWithPurpose(const OptionalString& assetType,
                                        const OptionalString& assetId,
                                        const OptionalString& purpose, ZVReplyHandler completion) {
  sendAssetSpecificMessageWithPurpose(assetType, assetId, purpose, ZV_DUMP_CLIENT_USAGE,
                                      std::move(completion));
}

void _ZVsendDumpClientAccess(const OptionalString& assetType, const OptionalString& assetId,
                             ZVReplyHandler completion) {
  _ZVsendDumpClientAccessWithPurpose(assetType, assetId, std::nullopt, std::move(completion));
}

OptionalString _ZVsendUpdateClientAccessGetPathWithPurposeSync(const OptionalString& assetType,
                                                               const OptionalString& assetId,
                                                               ZVAssetState assetState,
                                                               const OptionalString& purpose) {
  Dictionary request = makeAssetRequest(ZV_UPDATE_CLIENT_USAGE, assetType, assetId, purpose);
  request.set("localAssetPath", "true");
  request.set("assetState", static_cast<std::uint64_t>(assetState));
  const auto [result, reply] =
      sendSync(std::move(request), "_ZVsendUpdateClientAccessGetPathWithPurposeSync");

  OptionalString path = reply["localAssetPath"].string();
  if (path) {
    ORVANE_LOG_INFO(
        catalogueLog(),
        "getLocalPath asset %{public}@ %{public}@ local path is '%{public}@'%{public}@%{public}@",
        assetType, assetId, path, existenceSuffix(reply), resultSuffix(result));
  } else {
    ORVANE_LOG_INFO(catalogueLog(), "getLocalPath asset %{public}@ %{public}@%{public}@%{public}@",
                    assetType, assetId, existenceSuffix(reply), resultSuffix(result));
  }
  return path;
}

OptionalString _ZVsendUpdateClientAccessGetPathSync(const OptionalString& assetType,
                                                    const OptionalString& assetId,
                                                    ZVAssetState assetState) {
  return _ZVsendUpdateClientAccessGetPathWithPurposeSync(assetType, assetId, assetState,
                                                         std::nullopt);
}

bool _ZVsendInstallAsset(const Value& assetType, const Value& pathToAsset) {
  constexpr std::string_view kName = "ZVInstallAsset";
  const bool isTypeFit = isOptionalString(assetType, "assetType", ZV_INSTALL_ASSET, kName);
  const bool isPathFit = isOptionalString(pathToAsset, "pathToAsset", ZV_INSTALL_ASSET, kName);

  ZVOperationResult result = ZVOperationFailed;
  if (isTypeFit && isPathFit) {
    Dictionary request = makeRequest(
        ZV_INSTALL_ASSET, {{"AssetType", assetType}, {"OrvaneInstallAssetPath", pathToAsset}});
    result = sendSync(std::move(request), kName).result;
  }
  if (result != ZVOperationSuccessful) {
    ORVANE_LOG_ERROR(catalogueLog(), "Orvane Install Asset failed with error: %{public}@",
                     stringForZVOperationResult(result));
  }
  return result == ZVOperationSuccessful;
}

}  // namespace orvane
