#pragma once

#include <cstdint>

namespace orvane::soak {

/// The bytes that are allocated now, without what the allocator merely keeps at hand.
std::int64_t heapBytes();

}  // namespace orvane::soak
