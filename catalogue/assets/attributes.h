#pragma once

#include <optional>
#include <string_view>

#include "orvane/catalogue/support/results.h"
#include "orvane/platform/object/value.h"

namespace orvane {

/// @name The attributes that the library reads
/// @{
inline constexpr std::string_view kPurposeAttribute = "AssetPurpose";
inline constexpr std::string_view kDownloadSizeAttribute = "_DownloadSize";
inline constexpr std::string_view kBaseUrlAttribute = "__BaseURL";
inline constexpr std::string_view kRelativePathAttribute = "__RelativePath";
inline constexpr std::string_view kCacheServerAttribute = "__CanUseLocalCacheServer";
/// @}

/// Whether an asset in that state is on the device.
constexpr bool isLocalState(ZVAssetState state) {
  return state == ZVInstalled || state == ZVInstalledNotInCatalog || state == ZVRequiredByOs ||
         state == ZVInstalledWithOs;
}

/// Where an archive lies on a server. None unless both are strings and the base is a URL.
std::optional<Url> urlOnServer(const Value& baseUrl, const Value& relativePath);

}  // namespace orvane
