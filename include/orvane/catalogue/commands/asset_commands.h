#pragma once

#include <cstdint>

#include "orvane/catalogue/channel/message.h"
#include "orvane/catalogue/commands/download_options.h"
#include "orvane/catalogue/support/results.h"
#include "orvane/export.h"

namespace orvane {

// The commands beneath ZVAsset. Each may be called from any thread. Those with a completion return
// at once; the others wait for the daemon.

ORVANE_EXTERN_C_BEGIN

/// Downloads one asset; the reply holds a ZVDownloadResult. Type, identifier, relative URL and
/// options are required. The extractor, if there is one, is anything that can be archived.
///
/// When the options allow connection retries, a daemon that is not ready is asked again every five
/// seconds for three minutes. The progress callbacks attached before this call outlast that. Must
/// not be called from a progress callback.
ORVANE_EXPORT void _ZVsendDownloadAsset(const Ref<ZVDownloadOptions>& options,
                                        const OptionalString& assetType,
                                        const OptionalString& assetId, std::int64_t downloadSize,
                                        const OptionalString& baseUrl,
                                        const OptionalString& relativeUrl,
                                        std::uint64_t notificationInterval, const Value& extractor,
                                        const OptionalString& purpose, ZVReplyHandler completion);

/// Downloads the catalogue of a type; the reply holds a ZVDownloadResult.
ORVANE_EXPORT void _ZVsendDownloadMetaData(const OptionalString& assetType,
                                           const Ref<ZVDownloadOptions>& options,
                                           ZVReplyHandler completion);

/// Cancels the download of a catalogue; the reply holds a ZVCancelDownloadResult. The purpose is
/// not sent.
ORVANE_EXPORT void _ZVsendCancelDownloadMetaData(const Value& assetType,
                                                 const OptionalString& purpose,
                                                 ZVReplyHandler completion);

/// The reply holds a ZVCancelDownloadResult.
ORVANE_EXPORT void _ZVsendCancelDownload(const OptionalString& assetType,
                                         const OptionalString& assetId,
                                         const OptionalString& purpose, ZVReplyHandler completion);

/// The reply holds a ZVPurgeResult. This form of the purge carries no purpose.
ORVANE_EXPORT void _ZVsendPurgeAsset(const OptionalString& assetType, const OptionalString& assetId,
                                     ZVAssetState assetState, ZVReplyHandler completion);

/// Changes a download that is under way; the reply holds a ZVOperationResult. A malformed purpose
/// and a null configuration are left out of the request.
ORVANE_EXPORT void _ZVsendConfigDownload(const OptionalString& assetType,
                                         const OptionalString& assetId,
                                         const OptionalString& purpose,
                                         const Ref<ZVDownloadConfig>& config,
                                         ZVReplyHandler completion);

/// @name Having the daemon dump which clients used an asset
/// @{
ORVANE_EXPORT void _ZVsendDumpClientAccessWithPurpose(const OptionalString& assetType,
                                                      const OptionalString& assetId,
                                                      const OptionalString& purpose,
                                                      ZVReplyHandler completion);
ORVANE_EXPORT void _ZVsendDumpClientAccess(const OptionalString& assetType,
                                           const OptionalString& assetId,
                                           ZVReplyHandler completion);
/// @}

/// @name Recording the use of an asset and asking for its local path
/// A path that the daemon gives is returned even when it could not record the use.
/// @{
ORVANE_EXPORT OptionalString _ZVsendUpdateClientAccessGetPathWithPurposeSync(
    const OptionalString& assetType, const OptionalString& assetId, ZVAssetState assetState,
    const OptionalString& purpose);
ORVANE_EXPORT OptionalString _ZVsendUpdateClientAccessGetPathSync(const OptionalString& assetType,
                                                                  const OptionalString& assetId,
                                                                  ZVAssetState assetState);
/// @}

/// Whether the daemon installed the asset at that path. Each argument is a string or absent.
ORVANE_EXPORT bool _ZVsendInstallAsset(const Value& assetType, const Value& pathToAsset);

/// Gains access to the content of an asset type. Once that has worked, the daemon is not asked
/// again for the type.
ORVANE_EXPORT void _ZVensureExtension(const OptionalString& assetType);

ORVANE_EXTERN_C_END

}  // namespace orvane
