#include "platform/ipc/send_buffer.h"

#include <span>
#include <utility>

#include "platform/ipc/socket.h"

namespace orvane {

void SendBuffer::append(std::vector<std::uint8_t> bytes) {
  if (empty()) {
    bytes_ = std::move(bytes);
    return;
  }
  // Waiting until half has been sent keeps the cost of moving the rest linear.
  if (sent_ > bytes_.size() / 2) {
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(sent_));
    sent_ = 0;
  }
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

bool SendBuffer::flush(const Descriptor& socket) {
  while (sent_ < bytes_.size()) {
    const auto size = sendSome(socket, std::span(bytes_).subspan(sent_), Blocking::kNo);
    if (!size) {
      *this = SendBuffer();
      return false;
    }
    if (*size == 0) {
      return true;
    }
    sent_ += *size;
  }
  *this = SendBuffer();
  return true;
}

}  // namespace orvane
