#include "orvane/catalogue/commands/settings.h"

#include <string_view>
#include <utility>

#include "catalogue/channel/send.h"
#include "catalogue/support/log.h"
#include "catalogue/support/results.h"
#include "catalogue/support/validation.h"
#include "orvane/platform/archive/archive.h"
#include "platform/object/text.h"

namespace orvane {
namespace {

/// An asset type that is not a string is left out.
Dictionary makeSettingRequest(ZVVyxCommand command, const Value& assetType,
                              const DictionaryEntry& setting = {}) {
  return makeRequest(command, {{"AssetType", assetType.string()}, setting});
}

/// The entry that sets a URL under `key`, or else clears it.
DictionaryEntry urlOrClear(std::string_view key, const Value& urlText) {
  return urlText.isPresent() ? DictionaryEntry{key, urlText}
                             : DictionaryEntry{"serverOverrideClear", true};
}

struct Setting {
  ZVOperationResult result;
  /// None unless the result is success.
  Value value;
};

Setting getSetting(ZVVyxCommand command, const Value& assetType, std::string_view key,
                   std::string_view loggingName) {
  const auto [result, reply] = sendSync(makeSettingRequest(command, assetType), loggingName);
  return {result, result == ZVOperationSuccessful ? reply[key] : Value()};
}

ZVOperationResult setAndLog(ZVVyxCommand command, const DictionaryEntry& setting,
                            std::string_view loggingName, Format<2> record) {
  const ZVOperationResult result = sendSync(makeRequest(command, {setting}), loggingName).result;
  ORVANE_LOG_INFO(catalogueLog(), record, result, stringForZVOperationResult(result));
  return result;
}

Setting getServerUrl(const Value& assetType) {
  if (!assetType.isString()) {
    ORVANE_LOG_ERROR(
        catalogueLog(),
        "Orvane _ZVclientSendGetServerUrl passed invalid assetType (must be non-nil QFString)");
    return {ZVOperationFailed};
  }
  if (!isValidUtf8(assetType.text())) {
    ORVANE_LOG_ERROR(catalogueLog(),
                     "Orvane _ZVclientSendGetServerUrl could not read the assetType string");
    return {ZVOperationFailed};
  }
  Setting url = getSetting(ZV_GET_SERVER_URL, assetType, "BaseUrlKey", "ZVGetServerUrl");
  if (url.result == ZVOperationSuccessful && !url.value.isString()) {
    ORVANE_LOG_ERROR(catalogueLog(),
                     "Orvane _ZVclientSendGetServerUrl found a null cstring for ZV_BASE_URL_KEY");
    return {ZVOperationFailed};
  }
  return url;
}

ZVOperationResult setServerUrl(const Value& assetType, const Value& url, bool isDefault,
                               std::string_view loggingName) {
  const bool isTypeFit = assetType.isString() || (!assetType.isPresent() && !isDefault);
  if (!isTypeFit || (url.isPresent() && !url.isString())) {
    ORVANE_LOG_INFO(catalogueLog(), "Orvane %{public}@ passed invalid QFString", loggingName);
    return ZVOperationFailed;
  }
  Dictionary request =
      makeSettingRequest(ZV_SERVER_URL_OVERRIDE, assetType, urlOrClear("serverUrlOverride", url));
  request.set("serverUrlDefault", isDefault);
  return sendSync(std::move(request), loggingName).result;
}

}  // namespace

ZVOperationResult _ZVsendSetVendrelEnabled(const Value& assetType, bool enabled) {
  return sendSync(
             makeSettingRequest(ZV_SET_VENDREL_ENABLED, assetType, {"vendrelEnabled", enabled}),
             "ZVSetVendrelEnabled")
      .result;
}

ZVOperationResult _ZVsendGetVendrelEnabled(const Value& assetType, bool* enabled) {
  const auto [result, value] =
      getSetting(ZV_GET_VENDREL_ENABLED, assetType, "vendrelEnabled", "ZVGetVendrelEnabled");
  setOut(enabled, value.boolValue());
  return result;
}

ZVOperationResult _ZVsendSetVendrelAudience(const Value& audience, const Value& assetType) {
  if (audience.isPresent() && !audience.isString()) {
    return ZVOperationVyxError;
  }
  return sendSync(
             makeSettingRequest(ZV_SET_VENDREL_AUDIENCE, assetType, {"vendrelAudience", audience}),
             "ZVSetVendrelAudience")
      .result;
}

OptionalString _ZVsendGetVendrelAudience(const Value& assetType) {
  return getSetting(ZV_GET_VENDREL_AUDIENCE, assetType, "vendrelAudience", "ZVGetVendrelAudience")
      .value.string();
}

ZVOperationResult _ZVsendSetVendrelUrlForType(const Value& url, const Value& assetType) {
  if (url.isPresent() && url.url() == nullptr) {
    ORVANE_LOG_ERROR(
        catalogueLog(),
        "Cannot set Vendrel URL to a class that is not QFURL (was given an %{public}@), returning ZVOperationInvalid.",
        url.className());
    return ZVOperationInvalid;
  }
  const Value text = url.isPresent() ? url.url()->absoluteString() : Value();
  return sendSync(makeSettingRequest(ZV_SET_VENDREL_URL, assetType, urlOrClear("vendrelUrl", text)),
                  "ZVSetVendrelUrl")
      .result;
}

ZVOperationResult _ZVsendSetVendrelUrl(const Value& url) {
  return _ZVsendSetVendrelUrlForType(url, {});
}

std::optional<Url> _ZVsendGetVendrelUrlForType(const Value& assetType) {
  return Url::parse(
      getSetting(ZV_GET_VENDREL_URL, assetType, "vendrelUrl", "ZVGetVendrelUrl").value.text());
}

std::optional<Url> _ZVsendGetVendrelUrl() { return _ZVsendGetVendrelUrlForType({}); }

ZVOperationResult _ZVSetHuxTokenValue(const Value& token) {
  return setAndLog(ZV_SET_HUX_TOKEN_VALUE, {"tokenValue", token.string()}, "ZVSetHuxTokenValue",
                   "Result of setHuxTokenValue is %lld (%{public}@)");
}

ZVOperationResult _ZVSetHuxTokenPath(const Value& path) {
  return setAndLog(ZV_SET_HUX_TOKEN_PATH, {"tokenPath", path.string()}, "ZVSetHuxTokenPath",
                   "Result of setHuxTokenPath is %lld (%{public}@)");
}

ZVOperationResult _ZVsendSetPreferences(const Value& preferences) {
  Ref<Error> error;
  const std::optional<Data> data = archive(preferences, &error);
  if (!data) {
    ORVANE_LOG_INFO(catalogueLog(), "{_ZVsendSetPreferences} Encoding error: %{public}@", error);
    return ZVOperationInvalid;
  }
  return setAndLog(ZV_SET_PREFERENCES, {"ZVPreferences", data}, "ZVSetPreferences",
                   "Result of setPreferences is %lld (%{public}@)");
}

ZVOperationResult _ZVclientSendGetServerUrl(const Value& assetType, OptionalString* url) {
  const auto [result, value] = getServerUrl(assetType);
  setOut(url, value.string());
  ORVANE_LOG_INFO(catalogueLog(),
                  "Orvane _ZVclientSendGetServerUrl for %@ response %lld (%@) -- Base URL: %@",
                  assetType, result, stringForZVOperationResult(result), value);
  return result;
}

ZVOperationResult _ZVclientSendServerUrlOverride(const Value& assetType, const Value& url) {
  return setServerUrl(assetType, url, /*isDefault=*/false, "_ZVclientSendServerUrlOverride");
}

ZVOperationResult _ZVclientSendServerUrlFallbackDefault(const Value& assetType, const Value& url) {
  return setServerUrl(assetType, url, /*isDefault=*/true, "_ZVclientSendServerUrlFallbackDefault");
}

bool _ZVclientSendGetNonUserInitiatedDownloadsAllowedForAssetType(const Value& assetType,
                                                                  Ref<Error>* /*unused*/) {
  const auto [result, value] = getSetting(
      ZV_GET_ALLOW_NON_USER_INIT, isWellFormedAssetType(assetType) ? assetType : Value(),
      "allowNonUserInitiated", "_ZVclientSendGetNonUserInitiatedDownloadsAllowedForAssetType");
  return result != ZVOperationSuccessful || value.boolValue();
}

bool _ZVclientSendGetNonUserInitiatedDownloadsAllowed() {
  return _ZVclientSendGetNonUserInitiatedDownloadsAllowedForAssetType({});
}

}  // namespace orvane
