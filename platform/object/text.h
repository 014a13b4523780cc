#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace orvane {

/// What `%@` prints for an absent object.
inline constexpr std::string_view kAbsentText = "(null)";

[[gnu::always_inline]] inline bool isAscii(std::string_view text) {
  std::uint64_t seen = 0;
  if (text.size() >= sizeof seen) {
    // The last word may overlap the one before it.
    const std::size_t last = text.size() - sizeof seen;
    std::memcpy(&seen, text.data() + last, sizeof seen);
    for (std::uint64_t index = 0, word = 0; index < last; index += sizeof word) {
      std::memcpy(&word, text.data() + index, sizeof word);
      seen |= word;
    }
  } else {
    for (const char character : text) {
      seen |= static_cast<std::uint8_t>(character);
    }
  }
  return (seen & 0x8080'8080'8080'8080) == 0;
}

/// Overlong forms, surrogates and code points above U+10FFFF are invalid.
bool isValidUtf8(std::string_view text);

/// `text` with each byte that is not part of a valid sequence replaced by U+FFFD.
std::string repairedUtf8(std::string_view text);

/// The length in UTF-16 code units. A byte that is not part of a valid sequence counts as one.
std::size_t utf16Length(std::string_view text);

/// Compares runs of digits as numbers of any length and the rest byte by byte: "9.3" < "10.2".
std::weak_ordering compareNumerically(std::string_view left, std::string_view right);

/// `text` with each character that is among `characters` replaced by `replacement`.
std::string replacingCharacters(std::string_view text, std::string_view characters,
                                std::string_view replacement);

/// `text` with each ASCII control character written as an escape, so that it fits on one line.
std::string escapingControlCharacters(std::string_view text);

/// The text that `textOf` makes of each element, with `separator` between them.
template <class Range, class TextOf>
std::string joinedText(const Range& elements, std::string_view separator, TextOf textOf) {
  std::string text;
  std::string_view pending;
  for (const auto& element : elements) {
    text += pending;
    text += textOf(element);
    pending = separator;
  }
  return text;
}

/// Joins with exactly one "/", as text: a component that begins with "/" never replaces `path`.
std::string appendingPathComponent(std::string_view path, std::string_view component);

/// Two lower-case digits for each byte.
std::string hexText(std::span<const std::uint8_t> bytes);

/// The system's text for an error number, whatever the locale.
std::string errnoText(int errorNumber);

constexpr std::string_view yOrN(bool flag) { return flag ? "Y" : "N"; }
constexpr std::string_view yesOrNo(bool flag) { return flag ? "YES" : "NO"; }

}  // namespace orvane
