#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/system/descriptor.h"

namespace orvane {

/// The bytes that a socket has not taken yet. It keeps the room of a few frames while it is empty,
/// and no more.
class SendBuffer {
 public:
  bool empty() const { return bytes_.empty(); }

  /// What is unsent, for a sender that appends its frame there directly. What it appends is sent
  /// after what was there.
  std::vector<std::uint8_t>& tail();

  /// Writes until the socket is full or nothing is left, and never blocks. False when the stream
  /// has ended; what was left is dropped.
  bool flush(const Descriptor& socket);

 private:
  void clear();

  std::vector<std::uint8_t> bytes_;
  std::size_t sent_ = 0;
};

}  // namespace orvane
