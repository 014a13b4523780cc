#pragma once

#include <cstdint>

#include "orvane/export.h"

namespace orvane {

ORVANE_EXTERN_C_BEGIN

/// How many seconds that many ticks of the monotonic clock last.
ORVANE_EXPORT double ZVConvertTicksToSeconds(std::uint64_t ticks);

ORVANE_EXTERN_C_END

}  // namespace orvane
