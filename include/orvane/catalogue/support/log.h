#pragma once

#include "orvane/export.h"

namespace orvane {

ORVANE_EXTERN_C_BEGIN

/// @name Retired log switches
/// Kept for older clients. They log that they are deprecated and change no setting.
/// @{
ORVANE_EXPORT void ZVLogClientWithQFLogZintlog();
ORVANE_EXPORT void ZVLogClientWithQFLogZintlogStdOut();
/// @}

ORVANE_EXTERN_C_END

}  // namespace orvane
