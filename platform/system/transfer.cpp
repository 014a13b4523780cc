#include "platform/system/transfer.h"

#include <unistd.h>

#include <algorithm>

#include "platform/archive/limits.h"
#include "platform/system/system_call.h"

namespace orvane {
namespace {

constexpr std::size_t kLeastGrowth = 4096;

}  // namespace

int readToEnd(const Descriptor& source, ReadFrom from, std::size_t expectedSize,
              std::vector<std::uint8_t>& bytes) {
  if (expectedSize > kMaxEncodedSize) {
    return EFBIG;
  }
  // The spare byte lets the read that finds the end do so without a larger buffer.
  bytes.resize(expectedSize + 1);
  for (std::size_t size = 0; size <= kMaxEncodedSize;) {
    if (size == bytes.size()) {
      bytes.resize(std::min(2 * size + kLeastGrowth, kMaxEncodedSize + 1));
    }
    const ssize_t count = retryInterrupted([&] {
      return from == ReadFrom::kStream ? read(source.number(), &bytes[size], bytes.size() - size)
                                       : pread(source.number(), &bytes[size], bytes.size() - size,
                                               static_cast<off_t>(size));
    });
    if (count < 0) {
      return errno;
    }
    if (count == 0) {
      bytes.resize(size);
      return 0;
    }
    size += static_cast<std::size_t>(count);
  }
  return EFBIG;
}

int writeAll(const Descriptor& target, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t count =
        retryInterrupted([&] { return write(target.number(), bytes.data(), bytes.size()); });
    if (count < 0) {
      return errno;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(count));
  }
  return 0;
}

}  // namespace orvane
