#include "platform/ipc/frame.h"

#include <algorithm>
#include <utility>

#include "platform/archive/cbor.h"
#include "platform/archive/encoder.h"
#include "platform/archive/fault.h"
#include "platform/archive/limits.h"

namespace orvane {
namespace {

using cbor::Major;

constexpr std::size_t kLengthSize = 4;
/// Most frames are no larger, and are encoded without growing their buffer.
constexpr std::size_t kUsualFrameSize = 1024;
/// The most that a frame's buffer may be ahead of the bytes that have arrived.
constexpr std::size_t kGrowthFactor = 4;

std::optional<Frame> parseFrame(Data body) {
  std::optional<Encoded> item = Encoded::open(std::move(body));
  if (!item) {
    return std::nullopt;
  }
  cbor::Cursor cursor = item->cursor();
  if (const cbor::Head list = cursor.head(); list.major != Major::kArray || list.argument != 3) {
    return std::nullopt;
  }
  const cbor::Head kind = cursor.head();
  if (kind.major != Major::kUnsigned || kind.argument > static_cast<unsigned>(FrameKind::kReply)) {
    return std::nullopt;
  }
  const cbor::Head serial = cursor.head();
  if (serial.major != Major::kUnsigned || cursor.major() != Major::kMap) {
    return std::nullopt;
  }
  return Frame{static_cast<FrameKind>(kind.argument), serial.argument, std::move(*item).at(cursor)};
}

std::vector<std::uint8_t> startFrame() {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kUsualFrameSize);
  bytes.resize(kLengthSize);
  return bytes;
}

std::vector<std::uint8_t> finishFrame(std::vector<std::uint8_t> bytes) {
  const std::size_t length = bytes.size() - kLengthSize;
  for (std::size_t i = 0; i < kLengthSize; ++i) {
    bytes[i] = static_cast<std::uint8_t>(length >> (8 * (kLengthSize - 1 - i)));
  }
  return bytes;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodeFrame(FrameKind kind, std::uint64_t serial,
                                                     const Dictionary& message, Ref<Error>* error) {
  std::vector<std::uint8_t> bytes = startFrame();
  if (!appendEncodedArray(bytes, {kind, serial, message}, error)) {
    return std::nullopt;
  }
  return finishFrame(std::move(bytes));
}

std::optional<std::vector<std::uint8_t>> encodeFrameWith(FrameKind kind, std::uint64_t serial,
                                                         const MessageWriter& writeMessage,
                                                         Ref<Error>* error) {
  std::vector<std::uint8_t> bytes = startFrame();
  appendHead(bytes, Major::kArray, 3);
  appendHead(bytes, Major::kUnsigned, static_cast<std::uint64_t>(kind));
  appendHead(bytes, Major::kUnsigned, serial);
  if (!writeMessage(bytes, error)) {
    return std::nullopt;
  }
  if (bytes.size() - kLengthSize > kMaxEncodedSize) {
    setOut(error, ArchiveFault(kTooManyBytes).error());
    return std::nullopt;
  }
  return finishFrame(std::move(bytes));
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

    const auto piece = bytes.first(std::min(bytes.size(), length_ - body_.size()));
    bytes = bytes.subspan(piece.size());
    const bool cameWhole = piece.size() == length_;
    if (!cameWhole) {
      appendToBody(piece);
      if (body_.size() < length_) {
        return true;
      }
    }

    std::optional<Frame> frame = parseFrame(cameWhole ? Data(piece) : Data(std::move(body_)));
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
