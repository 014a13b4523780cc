#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include "platform/ipc/frame_socket.h"

namespace orvane::standin {

/// Returns once bytes, the end of the stream or an error can be read from `socket`.
///
/// A daemon's loop waits so, for input alone. A read that blocks instead is also woken each time
/// the client takes a reply, since that frees room to send: with both on one processor, that wake
/// takes the processor from a client that works on its reply, for nothing.
void awaitBytes(int socket);

/// The service's end of one client's socket. One thread receives; any may send or hang up.
class Peer {
 public:
  explicit Peer(Descriptor socket) : socket_(std::move(socket)) {}

  const Descriptor& descriptor() const { return socket_.descriptor(); }

  /// Waits for bytes and appends the frames they complete. False when no more can come.
  bool receive(std::vector<Frame>& frames) {
    awaitBytes(descriptor().number());
    return socket_.receive(Blocking::kYes, frames);
  }

  /// Blocks until the client has taken all of the bytes, and then all of `rest`, or has gone.
  void send(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> rest = {}) {
    const std::lock_guard lock(sendMutex_);
    for (std::span<const std::uint8_t> left : {bytes, rest}) {
      while (!left.empty()) {
        const auto sent = sendSome(socket_.descriptor(), left, Blocking::kYes);
        if (!sent) {
          return;
        }
        left = left.subspan(*sent);
      }
    }
  }

  void hangUp() {
    hasHungUp_ = true;
    shutDown(socket_.descriptor());
  }

  bool hasHungUp() const { return hasHungUp_; }

 private:
  FrameSocket socket_;
  std::mutex sendMutex_;
  std::atomic<bool> hasHungUp_ = false;
};

/// As encodeFrame(), but a message that cannot be encoded is the script's fault, and throws.
std::vector<std::uint8_t> frameBytes(FrameKind kind, std::uint64_t serial,
                                     const Dictionary& message);

}  // namespace orvane::standin
