#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/system/descriptor.h"

// Whole reads and writes, in spite of signals and short counts. Each returns 0 or the error number.

namespace orvane {

enum class ReadFrom : std::uint8_t {
  kStartOfFile,  ///< leaves the descriptor's offset alone
  kStream,
};

/// Replaces `bytes` with all there is to read. More than kMaxEncodedSize bytes give EFBIG.
int readToEnd(const Descriptor& source, ReadFrom from, std::size_t expectedSize,
              std::vector<std::uint8_t>& bytes);

int writeAll(const Descriptor& target, std::span<const std::uint8_t> bytes);

}  // namespace orvane
