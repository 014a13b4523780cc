#pragma once

#include <optional>

#include "orvane/catalogue/support/results.h"
#include "orvane/export.h"
#include "orvane/platform/object/error.h"
#include "orvane/platform/object/value.h"

namespace orvane {

// The daemon's settings. Each function may be called from any thread and waits for the daemon; one
// that cannot reach it answers ZVOperationVyxError, or none. Out-arguments may be null. A function
// whose name begins with "_" is the sender behind those that it is listed with.

ORVANE_EXTERN_C_BEGIN

/// @name Whether the catalogue service is enabled
/// Without an asset type, or with one that is not a string, the setting is the global one. The same
/// holds for the audience and the URL. `enabled` is false unless the call succeeds.
/// @{
ORVANE_EXPORT ZVOperationResult ZVSetVendrelEnabled(const Value& assetType, bool enabled);
ORVANE_EXPORT ZVOperationResult ZVGetVendrelEnabled(const Value& assetType, bool* enabled);
ORVANE_EXPORT ZVOperationResult _ZVsendSetVendrelEnabled(const Value& assetType, bool enabled);
ORVANE_EXPORT ZVOperationResult _ZVsendGetVendrelEnabled(const Value& assetType, bool* enabled);
/// @}

/// @name The audience of the catalogue service
/// An audience that is neither a string nor absent is refused with ZVOperationVyxError.
/// @{
ORVANE_EXPORT ZVOperationResult ZVSetVendrelAudience(const Value& audience);
ORVANE_EXPORT ZVOperationResult ZVSetVendrelAudienceForType(const Value& audience,
                                                            const Value& assetType);
ORVANE_EXPORT OptionalString ZVGetVendrelAudience(const Value& assetType);
ORVANE_EXPORT ZVOperationResult _ZVsendSetVendrelAudience(const Value& audience,
                                                          const Value& assetType);
ORVANE_EXPORT OptionalString _ZVsendGetVendrelAudience(const Value& assetType);
/// @}

/// @name The URL of the catalogue service
/// No URL clears the setting. Anything but a Url, a string too, is refused with ZVOperationInvalid.
/// @{
ORVANE_EXPORT ZVOperationResult ZVSetVendrelUrl(const Value& url);
ORVANE_EXPORT ZVOperationResult ZVSetVendrelUrlForType(const Value& url, const Value& assetType);
ORVANE_EXPORT std::optional<Url> ZVGetVendrelUrl();
ORVANE_EXPORT std::optional<Url> ZVGetVendrelUrlForType(const Value& assetType);
ORVANE_EXPORT ZVOperationResult _ZVsendSetVendrelUrl(const Value& url);
ORVANE_EXPORT ZVOperationResult _ZVsendSetVendrelUrlForType(const Value& url,
                                                            const Value& assetType);
ORVANE_EXPORT std::optional<Url> _ZVsendGetVendrelUrl();
ORVANE_EXPORT std::optional<Url> _ZVsendGetVendrelUrlForType(const Value& assetType);
/// @}

/// @name The authorisation token
/// An argument that is not a string is left out of the request. The token is never logged.
/// @{
ORVANE_EXPORT ZVOperationResult ZVSetHuxTokenValue(const Value& token);
ORVANE_EXPORT ZVOperationResult ZVSetHuxTokenPath(const Value& path);
ORVANE_EXPORT ZVOperationResult _ZVSetHuxTokenValue(const Value& token);
ORVANE_EXPORT ZVOperationResult _ZVSetHuxTokenPath(const Value& path);
/// @}

/// @name Preferences
/// Preferences that cannot be archived are refused with ZVOperationInvalid.
/// @{
ORVANE_EXPORT ZVOperationResult ZVSetPreferences(const Value& preferences);
ORVANE_EXPORT ZVOperationResult _ZVsendSetPreferences(const Value& preferences);
/// @}

/// @name The server of an asset type
/// Here a URL is a string, and none clears the setting. Only the override may go without an asset
/// type. Arguments of another kind are refused with ZVOperationFailed.
/// @{
ORVANE_EXPORT ZVOperationResult ZVGetServerUrl(const Value& assetType, OptionalString* url);
ORVANE_EXPORT ZVOperationResult ZVSetServerUrlOverride(const Value& assetType, const Value& url);
ORVANE_EXPORT ZVOperationResult ZVSetServerUrlFallbackDefault(const Value& assetType,
                                                              const Value& url);
ORVANE_EXPORT ZVOperationResult _ZVclientSendGetServerUrl(const Value& assetType,
                                                          OptionalString* url);
ORVANE_EXPORT ZVOperationResult _ZVclientSendServerUrlOverride(const Value& assetType,
                                                               const Value& url);
ORVANE_EXPORT ZVOperationResult _ZVclientSendServerUrlFallbackDefault(const Value& assetType,
                                                                      const Value& url);
/// @}

/// @name Whether downloads that the user did not start are allowed
/// True unless the daemon answers that they are not. A malformed asset type is left out of the
/// request. `unused` is neither read nor written.
/// @{
ORVANE_EXPORT bool ZVNonUserInitiatedDownloadsAllowed(Ref<Error>* unused = nullptr);
ORVANE_EXPORT bool ZVNonUserInitiatedDownloadsAllowedForAssetType(const Value& assetType,
                                                                  Ref<Error>* unused = nullptr);
ORVANE_EXPORT bool _ZVclientSendGetNonUserInitiatedDownloadsAllowed();
ORVANE_EXPORT bool _ZVclientSendGetNonUserInitiatedDownloadsAllowedForAssetType(
    const Value& assetType, Ref<Error>* unused = nullptr);
/// @}

ORVANE_EXTERN_C_END

}  // namespace orvane
