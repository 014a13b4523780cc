#include "platform/ipc/frame.h"

#include <endian.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "platform/archive/cbor.h"
#include "platform/archive/encoded.h"
#include "platform/archive/encoder.h"
#include "platform/archive/fault.h"
#include "platform/archive/limits.h"

namespace orvane {
namespace {

using cbor::Major;

constexpr std::size_t kLengthSize = sizeof(std::uint32_t);
/// Most frames are no larger, and are encoded without growing their buffer.
constexpr std::size_t kUsualFrameSize = 1024;
/// The most that a frame's buffer may be ahead of the bytes that have arrived.
constexpr std::size_t kGrowthFactor = 4;
/// The most bytes that small frames share, which the library may keep alive for any one of them.
constexpr std::size_t kSharedRoom = std::size_t{4} << 10;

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

/// The length of a frame whose first bytes are at `at`.
std::size_t lengthAt(const std::uint8_t* at) {
  std::uint32_t length = 0;
  std::memcpy(&length, at, kLengthSize);
  return be32toh(length);
}

/// Copies of the bodies of frames that came whole. Small frames that follow one another share a
/// copy: a blob in one of them is copied as it is decoded, so what a client keeps of one frame
/// never holds the others.
class WholeBodies {
 public:
  /// `body` lies in the same piece of the stream as all that earlier calls were given, and `rest`
  /// is what follows it there.
  Data copyOf(std::span<const std::uint8_t> body, std::span<const std::uint8_t> rest) {
    if (!shared_.empty() && body.data() >= start_ &&
        body.data() + body.size() <= start_ + shared_.size()) {
      return shared_.slice(static_cast<std::size_t>(body.data() - start_), body.size());
    }
    const std::size_t run = body.size() < kLeastSharedBlobSize ? smallRun(body, rest) : body.size();
    if (run == body.size()) {
      return Data(body);
    }
    start_ = body.data();
    shared_ = Data(std::span(body.data(), run));
    return shared_.slice(0, body.size());
  }

 private:
  /// The bytes from `body` to the end of the small frames that follow it whole, within the room.
  static std::size_t smallRun(std::span<const std::uint8_t> body,
                              std::span<const std::uint8_t> rest) {
    std::size_t run = body.size();
    while (rest.size() >= kLengthSize) {
      const std::size_t length = lengthAt(rest.data());
      const std::size_t size = kLengthSize + length;
      if (length >= kLeastSharedBlobSize || size > rest.size() || run + size > kSharedRoom) {
        break;
      }
      run += size;
      rest = rest.subspan(size);
    }
    return run;
  }

  Data shared_;
  const std::uint8_t* start_ = nullptr;
};

/// Appends room for the frame's length.
std::size_t startFrame(std::vector<std::uint8_t>& out) {
  const std::size_t start = out.size();
  out.resize(start + kLengthSize);
  return start;
}

/// Writes the length of the frame at `start`, or drops it when `isWritten` is false.
bool finishFrame(std::vector<std::uint8_t>& out, std::size_t start, bool isWritten,
                 Ref<Error>* error) {
  const std::size_t length = out.size() - start - kLengthSize;
  if (isWritten && length > kMaxEncodedSize) {
    setOut(error, ArchiveFault(kTooManyBytes).error());
    isWritten = false;
  }
  if (!isWritten) {
    out.resize(start);
    return false;
  }
  const std::uint32_t bigEndian = htobe32(static_cast<std::uint32_t>(length));
  std::memcpy(&out[start], &bigEndian, kLengthSize);
  return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodeFrame(FrameKind kind, std::uint64_t serial,
                                                     const Dictionary& message, Ref<Error>* error) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kUsualFrameSize);
  if (!appendFrame(bytes, kind, serial, message, error)) {
    return std::nullopt;
  }
  return bytes;
}

bool appendFrame(std::vector<std::uint8_t>& out, FrameKind kind, std::uint64_t serial,
                 const Dictionary& message, Ref<Error>* error) {
  const std::size_t start = startFrame(out);
  return finishFrame(out, start, appendEncodedArray(out, {kind, serial, message}, error), error);
}

bool appendFrame(std::vector<std::uint8_t>& out, FrameKind kind, std::uint64_t serial,
                 const MessageWriter& writeMessage, Ref<Error>* error) {
  const std::size_t start = out.size();
  // Room for the length, then the heads of the array, of the kind, which is a small number, and of
  // the serial.
  std::uint8_t opening[kLengthSize + 2 + kMostHeadBytes] = {};
  opening[kLengthSize] = cbor::firstByte(Major::kArray, 3);
  opening[kLengthSize + 1] = cbor::firstByte(Major::kUnsigned, static_cast<std::uint8_t>(kind));
  std::uint8_t* const end = storeHead(opening + kLengthSize + 2, Major::kUnsigned, serial);
  out.insert(out.end(), opening, end);
  return finishFrame(out, start, writeMessage(out, error), error);
}

bool FrameReader::feed(std::span<const std::uint8_t> bytes, std::vector<Frame>& frames) {
  WholeBodies whole;
  while (true) {
    if (lengthBytesRead_ == 0 && bytes.size() >= kLengthSize) {
      length_ = lengthAt(bytes.data());
      lengthBytesRead_ = kLengthSize;
      bytes = bytes.subspan(kLengthSize);
    }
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

    std::optional<Frame> frame =
        parseFrame(cameWhole ? whole.copyOf(piece, bytes) : Data(std::move(body_)));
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
