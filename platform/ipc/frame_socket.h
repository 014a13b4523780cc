#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ipc/frame.h"
#include "platform/ipc/socket.h"
#include "platform/system/descriptor.h"

namespace orvane {

/// A connected socket from which frames are read, by one thread at a time.
class FrameSocket {
 public:
  explicit FrameSocket(Descriptor socket) : socket_(std::move(socket)) {}

  const Descriptor& descriptor() const { return socket_; }

  /// Reads once and appends the frames that this completes, which may be none. False when nothing
  /// can follow them: the stream has ended or is malformed.
  bool receive(Blocking blocking, std::vector<Frame>& frames) {
    const auto size = receiveSome(socket_, *buffer_, blocking);
    return size && reader_.feed({buffer_->data(), *size}, frames);
  }

 private:
  /// Takes hundreds of replies in one read. Pages that no read has reached cost nothing.
  using Buffer = std::array<std::uint8_t, std::size_t{64} << 10>;

  const Descriptor socket_;
  const std::unique_ptr<Buffer> buffer_ = std::make_unique_for_overwrite<Buffer>();
  FrameReader reader_;
};

}  // namespace orvane
