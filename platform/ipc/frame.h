#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "orvane/platform/object/error.h"
#include "orvane/platform/object/value.h"
#include "platform/archive/encoded.h"

namespace orvane {

enum class FrameKind : std::uint8_t { kMessage = 0, kRequest = 1, kReply = 2 };

/// One unit of a service's stream: a 4-byte big-endian length, then `[kind, serial, dictionary]`.
struct Frame {
  FrameKind kind;
  std::uint64_t serial;
  Encoded message;
};

/// The bytes of a frame. None when the message cannot be encoded or is over a limit.
std::optional<std::vector<std::uint8_t>> encodeFrame(FrameKind kind, std::uint64_t serial,
                                                     const Dictionary& message,
                                                     Ref<Error>* error = nullptr);

/// Appends the item of one dictionary, for a sender that encodes its messages itself: as
/// appendEncoded() would, and within the limits that a frame's dictionary has. False, with the
/// error, when it cannot.
using MessageWriter = std::function<bool(std::vector<std::uint8_t>& out, Ref<Error>* error)>;

/// @name Where a frame's dictionary lies, for a MessageWriter that counts against the limits what
/// is around it: in the frame's array, which is a value of its own, after the kind and the serial.
/// @{
inline constexpr std::size_t kMessageLevels = 1;
inline constexpr std::size_t kValuesBeforeMessage = 3;
/// @}

/// @name Appending the bytes of a frame to `out`
/// False, with the error and `out` as it was, when the message cannot be encoded or is over a
/// limit.
/// @{
bool appendFrame(std::vector<std::uint8_t>& out, FrameKind kind, std::uint64_t serial,
                 const Dictionary& message, Ref<Error>* error = nullptr);
/// For a message that `writeMessage` appends.
bool appendFrame(std::vector<std::uint8_t>& out, FrameKind kind, std::uint64_t serial,
                 const MessageWriter& writeMessage, Ref<Error>* error = nullptr);
/// @}

/// Cuts a stream into frames, wherever its pieces happen to end.
///
/// A frame that comes in parts gets a buffer of its own, which grows with the bytes that have
/// arrived and not with the length that the peer declares. Frames shorter than
/// kLeastSharedBlobSize that come whole one after another share a copy of a few KiB; any other
/// frame gets one of its own. Between frames the reader holds no memory.
class FrameReader {
 public:
  /// Takes the next piece of the stream and appends the frames it completes. False at a malformed
  /// frame: those before it have been appended, and the reader must not be fed again.
  bool feed(std::span<const std::uint8_t> bytes, std::vector<Frame>& frames);

 private:
  void appendToBody(std::span<const std::uint8_t> bytes);

  std::size_t lengthBytesRead_ = 0;
  std::size_t length_ = 0;
  std::vector<std::uint8_t> body_;
};

}  // namespace orvane
