#pragma once

#include <cstdint>

#include "orvane/catalogue/commands/download_options.h"

namespace orvane {

/// The seconds that a download of `size` bytes is given: from a quarter of an hour to a week.
std::int64_t calculateTimeout(std::int64_t size);

/// @name Putting the wire form into a request
/// False, with the request unchanged, when the record is null or cannot be archived.
/// @{
bool addDownloadOptions(const Ref<ZVDownloadOptions>& options, Dictionary& request);
bool addDownloadConfig(const Ref<ZVDownloadConfig>& config, Dictionary& request);
/// @}

}  // namespace orvane
