#include "platform/object/text.h"

#include <algorithm>

namespace orvane {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

/// The size of the valid UTF-8 sequence that `text` begins with, or 0 (RFC 3629, section 4).
std::size_t sequenceSize(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text.front());
  if (lead < 0x80) {
    return 1;
  }
  const std::size_t size = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (lead < 0xC2 || lead > 0xF4 || text.size() < size) {
    return 0;
  }
  unsigned lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  unsigned highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  for (const unsigned char byte : text.substr(1, size - 1)) {
    if (byte < lowest || byte > highest) {
      return 0;
    }
    lowest = 0x80;
    highest = 0xBF;
  }
  return size;
}

/// Calls `visit(character, isValid)` for each sequence, and for each byte that is part of none.
template <class Visit>
void forEachCharacter(std::string_view text, Visit visit) {
  while (!text.empty()) {
    const std::size_t size = sequenceSize(text);
    const std::string_view character = text.substr(0, std::max<std::size_t>(size, 1));
    visit(character, size != 0);
    text.remove_prefix(character.size());
  }
}

bool isDigit(char character) { return character >= '0' && character <= '9'; }

/// Takes the digits off the front of `text` and returns them without leading zeros.
std::string_view takeNumber(std::string_view& text) {
  text.remove_prefix(std::min(text.find_first_not_of('0'), text.size()));
  const std::string_view number(text.begin(), std::ranges::find_if_not(text, isDigit));
  text.remove_prefix(number.size());
  return number;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
  bool isAllValid = true;
  if (!isAscii(text)) {
    forEachCharacter(text, [&](std::string_view, bool isValid) { isAllValid &= isValid; });
  }
  return isAllValid;
}

std::string repairedUtf8(std::string_view text) {
  std::string repaired;
  repaired.reserve(text.size());
  forEachCharacter(text, [&](std::string_view character, bool isValid) {
    repaired += isValid ? character : "\xEF\xBF\xBD";
  });
  return repaired;
}

std::size_t utf16Length(std::string_view text) {
  std::size_t length = 0;
  forEachCharacter(
      text, [&](std::string_view character, bool) { length += character.size() == 4 ? 2 : 1; });
  return length;
}

std::weak_ordering compareNumerically(std::string_view left, std::string_view right) {
  while (!left.empty() && !right.empty()) {
    if (isDigit(left.front()) && isDigit(right.front())) {
      const std::string_view leftNumber = takeNumber(left);
      const std::string_view rightNumber = takeNumber(right);
      if (leftNumber.size() != rightNumber.size()) {
        return leftNumber.size() <=> rightNumber.size();
      }
      if (leftNumber != rightNumber) {
        return leftNumber <=> rightNumber;
      }
    } else if (left.front() == right.front()) {
      left.remove_prefix(1);
      right.remove_prefix(1);
    } else {
      break;
    }
  }
  return left <=> right;
}

std::string replacingCharacters(std::string_view text, std::string_view characters,
                                std::string_view replacement) {
  std::string replaced;
  replaced.reserve(text.size());
  forEachCharacter(text, [&](std::string_view character, bool isValid) {
    const bool isListed = isValid && characters.find(character) != std::string_view::npos;
    replaced += isListed ? replacement : character;
  });
  return replaced;
}

std::string escapingControlCharacters(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const std::uint8_t byte : text) {
    if (byte == '\n') {
      escaped += "\\n";
    } else if (byte < 0x20 || byte == 0x7F) {
      escaped.append("\\x").append(hexText({&byte, 1}));
    } else {
      escaped += static_cast<char>(byte);
    }
  }
  return escaped;
}

std::string appendingPathComponent(std::string_view path, std::string_view component) {
  std::string joined(path.substr(0, path.find_last_not_of('/') + 1));
  joined += '/';
  joined += component.substr(std::min(component.find_first_not_of('/'), component.size()));
  return joined;
}

std::string hexText(std::span<const std::uint8_t> bytes) {
  std::string text(bytes.size() * 2, '0');
  char* digit = text.data();
  for (const std::uint8_t byte : bytes) {
    *digit++ = kHexDigits[byte >> 4];
    *digit++ = kHexDigits[byte & 0xF];
  }
  return text;
}

std::string errnoText(int errorNumber) {
  const char* text = strerrordesc_np(errorNumber);
  return text != nullptr ? text : "Unknown error " + std::to_string(errorNumber);
}

}  // namespace orvane
