// The exported functions that only give a sender the name that clients know it by.

#include "orvane/catalogue/commands/maintenance.h"
#include "orvane/catalogue/commands/settings.h"

namespace orvane {

ZVOperationResult ZVSetVendrelEnabled(const Value& assetType, bool enabled) {
  return _ZVsendSetVendrelEnabled(assetType, enabled);
}

ZVOperationResult ZVGetVendrelEnabled(const Value& assetType, bool* enabled) {
  return _ZVsendGetVendrelEnabled(assetType, enabled);
}

ZVOperationResult ZVSetVendrelAudience(const Value& audience) {
  return _ZVsendSetVendrelAudience(audience, {});
}

ZVOperationResult ZVSetVendrelAudienceForType(const Value& audience, const Value& assetType) {
  return _ZVsendSetVendrelAudience(audience, assetType);
}

OptionalString ZVGetVendrelAudience(const Value& assetType) {
  return _ZVsendGetVendrelAudience(assetType);
}

ZVOperationResult ZVSetVendrelUrl(const Value& url) { return _ZVsendSetVendrelUrl(url); }

ZVOperationResult ZVSetVendrelUrlForType(const Value& url, const Value& assetType) {
  return _ZVsendSetVendrelUrlForType(url, assetType);
}

std::optional<Url> ZVGetVendrelUrl() { return _ZVsendGetVendrelUrl(); }

std::optional<Url> ZVGetVendrelUrlForType(const Value& assetType) {
  return _ZVsendGetVendrelUrlForType(assetType);
}

ZVOperationResult ZVSetHuxTokenValue(const Value& token) { return _ZVSetHuxTokenValue(token); }

ZVOperationResult ZVSetHuxTokenPath(const Value& path) { return _ZVSetHuxTokenPath(path); }

ZVOperationResult ZVSetPreferences(const Value& preferences) {
  return _ZVsendSetPreferences(preferences);
}

ZVOperationResult ZVGetServerUrl(const Value& assetType, OptionalString* url) {
  return _ZVclientSendGetServerUrl(assetType, url);
}

ZVOperationResult ZVSetServerUrlOverride(const Value& assetType, const Value& url) {
  return _ZVclientSendServerUrlOverride(assetType, url);
}

ZVOperationResult ZVSetServerUrlFallbackDefault(const Value& assetType, const Value& url) {
  return _ZVclientSendServerUrlFallbackDefault(assetType, url);
}

bool ZVNonUserInitiatedDownloadsAllowed(Ref<Error>* /*unused*/) {
  return _ZVclientSendGetNonUserInitiatedDownloadsAllowed();
}

bool ZVNonUserInitiatedDownloadsAllowedForAssetType(const Value& assetType,
                                                    Ref<Error>* /*unused*/) {
  return _ZVclientSendGetNonUserInitiatedDownloadsAllowedForAssetType(assetType);
}

ZVOperationResult ZVSendRepairState() { return _ZVclientSendRepairStateSync(); }

ZVOperationResult ZVMigrateAssets(const Value& assetType) { return _ZVMigrateAssets(assetType); }

ZVOperationResult ZVCleanV1Repository(const Value& assetType) {
  return _ZVCleanV1Repository(assetType);
}

bool _ZVSendDataMigrator(bool blockClient, bool forceMigration) {
  return _ZVclientSendDataMigrator(blockClient, forceMigration);
}

bool ZVEnsureDataVault(const Value& assetType, Ref<Error>* error) {
  return _ZVclientSendEnsureDataVault(assetType, error);
}

}  // namespace orvane
