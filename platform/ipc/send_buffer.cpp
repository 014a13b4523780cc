#include "platform/ipc/send_buffer.h"

#include <span>

#include "platform/ipc/socket.h"

namespace orvane {
namespace {

/// Enough for the frames of most requests; a longer buffer is let go once it has been sent.
constexpr std::size_t kKeptRoom = std::size_t{4} << 10;

}  // namespace

std::vector<std::uint8_t>& SendBuffer::tail() {
  // Waiting until half has been sent keeps the cost of moving the rest linear.
  if (sent_ > bytes_.size() / 2) {
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(sent_));
    sent_ = 0;
  }
  return bytes_;
}

bool SendBuffer::flush(const Descriptor& socket) {
  while (sent_ < bytes_.size()) {
    const auto size = sendSome(socket, std::span(bytes_).subspan(sent_), Blocking::kNo);
    if (!size) {
      clear();
      return false;
    }
    if (*size == 0) {
      return true;
    }
    sent_ += *size;
  }
  clear();
  return true;
}

void SendBuffer::clear() {
  if (bytes_.capacity() > kKeptRoom) {
    bytes_ = {};
  }
  bytes_.clear();
  sent_ = 0;
}

}  // namespace orvane
