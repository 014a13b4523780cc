#pragma once

#include <endian.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "orvane/platform/object/value.h"
#include "platform/object/text.h"

// The part of CBOR (RFC 8949) that docs/protocol/encoding.md describes.

namespace orvane::cbor {

enum class Major : std::uint8_t {
  kUnsigned,
  kNegative,
  kBytes,
  kText,
  kArray,
  kMap,
  kTag,
  kSimple,
};

/// @name The low five bits of an item's first byte
/// @{
inline constexpr std::uint8_t kFalse = 20;
inline constexpr std::uint8_t kTrue = 21;
inline constexpr std::uint8_t kNull = 22;
inline constexpr std::uint8_t kOneByte = 24;
inline constexpr std::uint8_t kTwoBytes = 25;
inline constexpr std::uint8_t kFourBytes = 26;
inline constexpr std::uint8_t kEightBytes = 27;
/// @}

inline constexpr std::uint64_t kRecordTag = 27;
inline constexpr std::uint64_t kUrlTag = 32;
inline constexpr std::uint64_t kUuidTag = 37;
inline constexpr std::uint64_t kSetTag = 258;

/// A date travels as a record of this class with this one key.
inline constexpr std::string_view kDateClass = "Date";
inline constexpr std::string_view kDateKey = "seconds";

constexpr std::uint8_t firstByte(Major major, std::uint8_t info) {
  return static_cast<std::uint8_t>(static_cast<unsigned>(major) << 5 | info);
}

/// How many bytes of argument follow a first byte that ends in `info`.
constexpr std::size_t argumentSize(std::uint8_t info) {
  return info < kOneByte ? 0 : std::size_t{1} << (info - kOneByte);
}

/// The start of an item. The argument is a number, a length, a tag or the bits of a real.
struct Head {
  Major major;
  std::uint8_t info;
  std::uint64_t argument;

  bool isReal() const { return major == Major::kSimple && info >= kTwoBytes; }
};

/// A position in an encoded item. It checks nothing: what it reads must have been validated.
class Cursor {
 public:
  explicit Cursor(const char* position) : position_(position) {}

  const char* position() const { return position_; }

  Major major() const { return static_cast<Major>(static_cast<std::uint8_t>(*position_) >> 5); }

  [[gnu::always_inline]] Head head() {
    const std::uint8_t first = byte();
    const std::uint8_t info = first & 0x1f;
    return {static_cast<Major>(first >> 5), info, info < kOneByte ? info : argument(info)};
  }

  std::string_view take(std::size_t size) {
    position_ += size;
    return {position_ - size, size};
  }

  /// The content of a text or byte string.
  [[gnu::always_inline]] std::string_view string() { return take(head().argument); }

  /// Moves past one whole item.
  void skip();

  /// The kind of the item that starts here.
  Value::Kind kind() const {
    using enum Value::Kind;
    static constexpr Value::Kind kKinds[] = {kInteger, kInteger, kData,
                                             kString,  kArray,   kDictionary};
    return major() < Major::kTag ? kKinds[static_cast<std::size_t>(major())] : taggedOrSimpleKind();
  }

 private:
  Value::Kind taggedOrSimpleKind() const;

  /// `info` names one to eight bytes of argument, in network order.
  [[gnu::always_inline]] std::uint64_t argument(std::uint8_t info) {
    switch (info) {
      case kOneByte:
        return byte();
      case kTwoBytes:
        return be16toh(load<std::uint16_t>());
      case kFourBytes:
        return be32toh(load<std::uint32_t>());
      default:
        return be64toh(load<std::uint64_t>());
    }
  }

  template <class Word>
  [[gnu::always_inline]] Word load() {
    Word word = 0;
    std::memcpy(&word, position_, sizeof word);
    position_ += sizeof word;
    return word;
  }

  std::uint8_t byte() { return static_cast<std::uint8_t>(*position_++); }

  const char* position_;
};

/// isValidUtf8() without a call for ASCII, which nearly every string is.
[[gnu::always_inline]] inline bool isValidText(std::string_view text) {
  return isAscii(text) || isValidUtf8(text);
}

}  // namespace orvane::cbor
