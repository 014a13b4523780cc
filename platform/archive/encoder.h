#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "orvane/platform/object/error.h"
#include "orvane/platform/object/value.h"
#include "platform/archive/cbor.h"

namespace orvane {

/// Appends the CBOR item of `value` to `out`. Fails as archive() does, leaving `out` as it was.
/// Whatever it writes, Encoded::open() accepts.
bool appendEncoded(std::vector<std::uint8_t>& out, const Value& value, Ref<Error>* error = nullptr);

/// The same for an array, which need not be built for it.
bool appendEncodedArray(std::vector<std::uint8_t>& out, std::initializer_list<Value> elements,
                        Ref<Error>* error = nullptr);

/// A dictionary's entry for appendEncodedEntries().
struct EncodedEntry {
  std::string_view key;
  const Value* value;
};

/// The same for the dictionary of `entries`, which need not be built for it. Their keys are
/// strictly in order, and an entry whose value is absent is left out, so that the bytes are those
/// of the Dictionary. For a caller that writes the item around it: `levels` collections lie around
/// the dictionary and `valuesBefore` values come before it, which the limits count as they would
/// for the whole item.
bool appendEncodedEntries(std::vector<std::uint8_t>& out, std::span<const EncodedEntry> entries,
                          std::size_t levels, std::size_t valuesBefore,
                          Ref<Error>* error = nullptr);

/// The same for a string, which need not be made a Value for it.
bool appendEncodedText(std::vector<std::uint8_t>& out, std::string_view text,
                       Ref<Error>* error = nullptr);

/// What the encoder writes for the fields that `code` hands its coder, for a record to keep and to
/// hand over again through Coder::encodeFields(). None where archive() would fail.
std::optional<EncodedFields> encodeFields(const std::function<void(Coder&)>& code);

/// Appends the head of an item: the start of an array or a map of `argument` members, for a caller
/// that appends them after it, or an unsigned integer. That caller keeps to the limits itself.
void appendHead(std::vector<std::uint8_t>& out, cbor::Major major, std::uint64_t argument);

/// The most bytes that a head takes.
inline constexpr std::size_t kMostHeadBytes = 9;

/// The additional information of the shortest head for `argument`.
constexpr std::uint8_t shortestInfo(std::uint64_t argument) {
  return argument < cbor::kOneByte ? static_cast<std::uint8_t>(argument)
         : argument <= 0xff        ? cbor::kOneByte
         : argument <= 0xffff      ? cbor::kTwoBytes
         : argument <= 0xffff'ffff ? cbor::kFourBytes
                                   : cbor::kEightBytes;
}

/// The bytes that storeHead() writes for `argument`.
constexpr std::size_t headSize(std::uint64_t argument) {
  return 1 + cbor::argumentSize(shortestInfo(argument));
}

/// storeHead(), out of line, for an argument of any size.
std::uint8_t* storeLongHead(std::uint8_t* target, cbor::Major major, std::uint64_t argument);

/// What appendHead() appends, written at `target`, which has room for kMostHeadBytes. Returns the
/// end of the head. Inline for the counts and lengths of a byte, which most heads hold.
[[gnu::always_inline]] inline std::uint8_t* storeHead(std::uint8_t* target, cbor::Major major,
                                                      std::uint64_t argument) {
  if (argument < cbor::kOneByte) {
    *target = cbor::firstByte(major, static_cast<std::uint8_t>(argument));
    return target + 1;
  }
  if (argument <= 0xff) {
    target[0] = cbor::firstByte(major, cbor::kOneByte);
    target[1] = static_cast<std::uint8_t>(argument);
    return target + 2;
  }
  return storeLongHead(target, major, argument);
}

}  // namespace orvane
