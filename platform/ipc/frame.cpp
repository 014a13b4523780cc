#include "platform/ipc/frame.h"

#include <algorithm>
#include <utility>

#include "orvane/platform/object/class_list.h"
#include "platform/archive/encoder.h"
#include "platform/archive/limits.h"

namespace orvane {
namespace {

constexpr std::size_t kLengthSize = 4;
/// Most frames are no larger, and are encoded without growing their buffer.
constexpr std::size_t kUsualFrameSize = 512;
/// The most that a frame's buffer may be ahead of the bytes that have arrived.
constexpr std::size_t kGrowthFactor = 4;

std::optional<std::uint64_t> readUnsigned(const Encoded& item) {
  if (item.kind() != Value::Kind::kInteger) {
    return std::nullopt;
  }
  const Value number = item.decode(propertyListClasses());
  if (number.integerValue() < 0 && !number.isLargeUnsigned()) {
    return std::nullopt;
  }
  return number.unsignedValue();
}

std::optional<Frame> parseFrame(Data body) {
  const std::optional<Encoded> item = Encoded::open(std::move(body));
  if (!item || item->kind() != Value::Kind::kArray || item->count() != 3) {
    return std::nullopt;
  }
  const std::optional<std::uint64_t> kind = readUnsigned(item->element(0));
  const std::optional<std::uint64_t> serial = readUnsigned(item->element(1));
  Encoded message = item->element(2);
  if (!kind || *kind > static_cast<std::uint64_t>(FrameKind::kReply) || !serial ||
      message.kind() != Value::Kind::kDictionary) {
    return std::nullopt;
  }
  return Frame{static_cast<FrameKind>(*kind), *serial, std::move(message)};
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodeFrame(FrameKind kind, std::uint64_t serial,
                                                     const Dictionary& message, Ref<Error>* error) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kUsualFrameSize);
  bytes.resize(kLengthSize);
  if (!appendEncoded(bytes, Array{kind, serial, message}, error)) {
    return std::nullopt;
  }
  const std::size_t length = bytes.size() - kLengthSize;
  for (std::size_t i = 0; i < kLengthSize; ++i) {
    bytes[i] = static_cast<std::uint8_t>(length >> (8 * (kLengthSize - 1 - i)));
  }
  return bytes;
}

bool FrameReader::feed(std::span<const std::uint8_t> bytes, std::vector<Frame>& frames) {
  while (true) {
    for (; lengthBytesRead_ < kLengthSize; ++lengthBytesRead_) {
      if (bytes.empty()) {
        return true;
      }
      length_ = length_ << 8 | bytes.front();
      bytes = bytes.subspan(1);
    }
    if (length_ > kMaxEncodedSize) {
      return false;
    }

    const std::size_t taken = std::min(bytes.size(), length_ - body_.size());
    appendToBody(bytes.first(taken));
    bytes = bytes.subspan(taken);
    if (body_.size() < length_) {
      return true;
    }

    std::optional<Frame> frame = parseFrame(Data(std::move(body_)));
    if (!frame) {
      return false;
    }
    frames.push_back(std::move(*frame));
    *this = FrameReader();
  }
}

void FrameReader::appendToBody(std::span<const std::uint8_t> bytes) {
  const std::size_t needed = body_.size() + bytes.size();
  if (needed > body_.capacity()) {
    // The steps are counted down from the length, so that the last one fits the frame exactly.
    std::size_t capacity = length_;
    while (capacity / kGrowthFactor >= needed) {
      capacity /= kGrowthFactor;
    }
    body_.reserve(capacity);
  }
  body_.insert(body_.end(), bytes.begin(), bytes.end());
}

}  // namespace orvane
