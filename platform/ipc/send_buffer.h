#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/system/descriptor.h"

namespace orvane {

/// The bytes that a socket has not taken yet. It holds no memory while it is empty.
class SendBuffer {
 public:
  bool empty() const { return bytes_.empty(); }
  void append(std::vector<std::uint8_t> bytes);

  /// Writes until the socket is full or nothing is left, and never blocks. False when the stream
  /// has ended; what was left is dropped.
  bool flush(const Descriptor& socket);

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t sent_ = 0;
};

}  // namespace orvane
