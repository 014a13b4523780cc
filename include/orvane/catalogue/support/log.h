#pragma once

#include "orvane/export.h"

namespace orvane {

extern "C" {

/// @name Retired log switches
/// Kept for older clients. They log that they are deprecated and change no setting.
/// @{
ORVANE_EXPORT void ZVLogClientWithQFLogZintlog();
ORVANE_EXPORT void ZVLogClientWithQFLogZintlogStdOut();
/// @}

}  // extern "C"

}  // namespace orvane
