#include "orvane/catalogue/firstgen/functions.h"

#include "catalogue/firstgen/errors.h"
#include "catalogue/support/errors.h"
#include "catalogue/support/log.h"
#include "catalogue/support/results.h"
#include "orvane/catalogue/commands/maintenance.h"
#include "orvane/catalogue/commands/settings.h"

namespace orvane {
namespace {

void setServerUrl(ZVOperationResult (*set)(const Value& assetType, const Value& url),
                  const std::optional<Url>& url, const Value& assetType) {
  const ZVOperationResult result = set(assetType, url ? Value(url->absoluteString()) : Value());
  if (result != ZVOperationSuccessful) {
    ORVANE_LOG_ERROR(catalogueLog(),
                     "Could not set server URL in daemon: %lld %{public}@ for url: %{public}@",
                     result, stringForZVOperationResult(result), url);
  }
}

Ref<Error> dataVaultError(const char* description) {
  return logged(_YXCreateError("OrvaneError", kDataVaultErrorCode, nullptr, description));
}

void* retiredQuery() {
  logDeprecation();
  return nullptr;
}

}  // namespace

std::optional<Url> YXServerURLForAssetType(const Value& assetType, Ref<Error>* error) {
  OptionalString url;
  const ZVOperationResult result = ZVGetServerUrl(assetType, &url);
  if (result != ZVOperationSuccessful) {
    setOut(error, _YXErrorForZVError(ZVError(kOrvaneErrorDomain, result, "%@",
                                             stringForZVOperationResult(result))));
    return std::nullopt;
  }
  return url ? Url::parse(*url) : std::nullopt;
}

void YXSetAssetServerURL(const std::optional<Url>& url) {
  YXSetAssetServerURLForAssetType(url, Value());
}

void YXSetAssetServerURLForAssetType(const std::optional<Url>& url, const Value& assetType) {
  setServerUrl(ZVSetServerUrlOverride, url, assetType);
}

void YXSetDefaultAssetServerURLForAssetType(const std::optional<Url>& url, const Value& assetType) {
  setServerUrl(ZVSetServerUrlFallbackDefault, url, assetType);
}

bool YXNonUserInitiatedDownloadsAllowed(Ref<Error>* error) {
  return YXNonUserInitiatedDownloadsAllowedForAssetType(Value(), error);
}

bool YXNonUserInitiatedDownloadsAllowedForAssetType(const Value& assetType, Ref<Error>* error) {
  // The catalogue reports no error here: a failure counts as permission.
  setOut(error, nullptr);
  return ZVNonUserInitiatedDownloadsAllowedForAssetType(assetType);
}

void YXEnsureDataVault(const Value& assetType, Ref<Error>* error) {
  Ref<Error> outcome;
  if (!assetType.isString()) {
    outcome = dataVaultError("Cannot create data vault for an invalid asset type");
  } else if (!ZVEnsureDataVault(assetType, &outcome)) {
    outcome = dataVaultError("Cannot confirm that data vault exists");
  }
  setOut(error, std::move(outcome));
}

bool _ForceMigration(bool blockClient) {
  return _ZVSendDataMigrator(blockClient, /*forceMigration=*/true);
}

void YXSetLogLevel(int /*level*/) {}

void* OrvaneQueryCreate(...) { return retiredQuery(); }
void* OrvaneQueryCreateArrayOfKnownAssets(...) { return retiredQuery(); }
void* OrvaneQueryRefreshKnownAssets(...) { return retiredQuery(); }
void* OrvaneQueryGetMatchingAsset(...) { return retiredQuery(); }
void* OrvaneQueryRefreshAssetsAgainstLocalCache(...) { return retiredQuery(); }

std::uint64_t OrvaneQueryGetTypeID() { return 0; }

}  // namespace orvane
