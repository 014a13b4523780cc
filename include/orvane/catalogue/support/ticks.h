#pragma once

#include <cstdint>

#include "orvane/export.h"

namespace orvane {

extern "C" {

/// How many seconds that many ticks of the monotonic clock last.
ORVANE_EXPORT double ZVConvertTicksToSeconds(std::uint64_t ticks);

}  // extern "C"

}  // namespace orvane
