#pragma once

#include <cstddef>

namespace orvane {

/// The most bytes in a frame, an archive or a property list: room for a catalogue of some 200,000
/// assets, and a bound on what a peer can make a client hold.
inline constexpr std::size_t kMaxEncodedSize = std::size_t{128} << 20;

/// The most collections and records inside one another. Records nest a handful deep; reading,
/// comparing, printing and freeing all recurse, and this bounds their stack.
inline constexpr std::size_t kMaxDepth = 64;

/// The most values in one item, keys included. A value takes as little as one byte encoded but 32
/// in memory, so the size limit alone would allow four gigabytes.
inline constexpr std::size_t kMaxValueCount = 16'000'000;

}  // namespace orvane
