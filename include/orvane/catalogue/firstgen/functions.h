#pragma once

#include <cstdint>
#include <optional>

#include "orvane/export.h"
#include "orvane/platform/object/error.h"
#include "orvane/platform/object/value.h"

namespace orvane {

// The functions of the first generation. Each may be called from any thread, and those that are
// not retired wait for the daemon. Out-arguments may be null.
ORVANE_EXTERN_C_BEGIN

/// The server of an asset type. Only a failure sets `error`, which is of YXErrorDomain.
ORVANE_EXPORT std::optional<Url> YXServerURLForAssetType(const Value& assetType,
                                                         Ref<Error>* error = nullptr);

/// @name Setting the server
/// No URL clears the setting. A failure is only logged.
/// @{
ORVANE_EXPORT void YXSetAssetServerURL(const std::optional<Url>& url);
ORVANE_EXPORT void YXSetAssetServerURLForAssetType(const std::optional<Url>& url,
                                                   const Value& assetType);
ORVANE_EXPORT void YXSetDefaultAssetServerURLForAssetType(const std::optional<Url>& url,
                                                          const Value& assetType);
/// @}

/// @name Whether downloads that the user did not start are allowed
/// True unless the daemon answers that they are not.
/// @{
ORVANE_EXPORT bool YXNonUserInitiatedDownloadsAllowed(Ref<Error>* error = nullptr);
ORVANE_EXPORT bool YXNonUserInitiatedDownloadsAllowedForAssetType(const Value& assetType,
                                                                  Ref<Error>* error = nullptr);
/// @}

/// Confirms that an asset type, a string, is stored in a data vault. `error` is null on success,
/// and otherwise code 32 of the domain "OrvaneError".
ORVANE_EXPORT void YXEnsureDataVault(const Value& assetType, Ref<Error>* error = nullptr);

/// Runs the data migrator even when nothing calls for it. True on success.
ORVANE_EXPORT bool _ForceMigration(bool blockClient);

/// Does nothing.
ORVANE_EXPORT void YXSetLogLevel(int level);

/// @name The retired query interface
/// Each ignores its arguments, logs that it is retired, and answers null.
/// @{
ORVANE_EXPORT void* OrvaneQueryCreate(...);
ORVANE_EXPORT void* OrvaneQueryCreateArrayOfKnownAssets(...);
ORVANE_EXPORT void* OrvaneQueryRefreshKnownAssets(...);
ORVANE_EXPORT void* OrvaneQueryGetMatchingAsset(...);
ORVANE_EXPORT void* OrvaneQueryRefreshAssetsAgainstLocalCache(...);
/// @}

/// Always 0, since no type is ever registered.
ORVANE_EXPORT std::uint64_t OrvaneQueryGetTypeID();

ORVANE_EXTERN_C_END
}  // namespace orvane
