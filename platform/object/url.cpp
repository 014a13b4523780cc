#include "orvane/platform/object/url.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdint>

#include "platform/object/text.h"

namespace orvane {
namespace {

constexpr auto kNowhere = std::string_view::npos;

/// Letters, digits and some punctuation.
class CharacterSet {
 public:
  consteval explicit CharacterSet(std::string_view punctuation) {
    for (std::size_t code = 0; code < members_.size(); ++code) {
      members_[code] = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') ||
                       (code >= '0' && code <= '9') ||
                       punctuation.find(static_cast<char>(code)) != kNowhere;
    }
  }

  bool contains(char character) const { return members_[static_cast<std::uint8_t>(character)]; }

 private:
  std::array<bool, 256> members_{};
};

constexpr CharacterSet kPathCharacters("/-._~!$&'()*+,;=:@");
constexpr CharacterSet kUrlCharacters("/-._~!$&'()*+,;=:@?#[]");

/// The byte of the percent escape that `text` begins with, if it does.
std::optional<std::uint8_t> escapedByte(std::string_view text) {
  std::uint8_t byte = 0;
  if (text.size() < 3 || text.front() != '%' ||
      std::from_chars(text.data() + 1, text.data() + 3, byte, 16).ptr != text.data() + 3) {
    return std::nullopt;
  }
  return byte;
}

std::string percentEncoded(std::string_view path) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(path.size());
  for (const char character : path) {
    if (kPathCharacters.contains(character)) {
      encoded += character;
    } else {
      const auto byte = static_cast<std::uint8_t>(character);
      encoded += {'%', kDigits[byte >> 4], kDigits[byte & 0xF]};
    }
  }
  return encoded;
}

std::string percentDecoded(std::string_view path) {
  std::string decoded;
  decoded.reserve(path.size());
  while (!path.empty()) {
    const std::uint8_t byte = escapedByte(path).value_or(0);
    decoded += byte != 0 ? static_cast<char>(byte) : path.front();
    path.remove_prefix(byte != 0 ? 3 : 1);
  }
  return decoded;
}

std::string_view withoutTrailingSlashes(std::string_view path) {
  const std::size_t last = path.find_last_not_of('/');
  return path.substr(0, last != kNowhere ? last + 1 : 1);
}

std::string workingDirectory() {
  std::array<char, PATH_MAX> path{};
  // The link still leads there when the directory's name is gone or too long.
  return getcwd(path.data(), path.size()) != nullptr ? path.data() : "/proc/self/cwd";
}

/// A URL's text, cut as in appendix B of RFC 3986.
struct Pieces {
  explicit Pieces(std::string_view text) {
    const std::string_view front = text.substr(0, text.find_first_of("?#"));
    const std::size_t colon = front.find_first_of(":/");
    std::size_t start = colon != kNowhere && front[colon] == ':' ? colon + 1 : 0;
    if (front.substr(start).starts_with("//")) {
      start = std::min(front.find('/', start + 2), front.size());
    }
    schemeAndAuthority = front.substr(0, start);
    path = front.substr(start);
    queryAndFragment = text.substr(front.size());
  }

  std::string withPath(std::string_view newPath) const {
    return std::string(schemeAndAuthority).append(newPath).append(queryAndFragment);
  }

  std::string_view schemeAndAuthority;
  std::string_view path;
  std::string_view queryAndFragment;
};

}  // namespace

std::optional<Url> Url::parse(std::string_view text) {
  if (text.empty()) {
    return std::nullopt;
  }
  // Most URLs hold no escape, and are checked without a branch for each character.
  bool isPlain = true;
  for (const char character : text) {
    isPlain &= kUrlCharacters.contains(character);
  }
  if (isPlain) {
    return Url(std::string(text));
  }
  for (std::string_view rest = text; !rest.empty(); rest.remove_prefix(1)) {
    if (!kUrlCharacters.contains(rest.front()) && !escapedByte(rest)) {
      return std::nullopt;
    }
  }
  return Url(std::string(text));
}

Url Url::fileUrl(std::string_view path, bool isDirectory) {
  std::string text = "file://";
  text += path.starts_with('/')
              ? percentEncoded(path)
              : percentEncoded(orvane::appendingPathComponent(workingDirectory(), path));
  if (isDirectory && !text.ends_with('/')) {
    text += '/';
  }
  return Url(std::move(text));
}

bool Url::isFileUrl() const {
  const auto lowered = [](char character) {
    return character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character;
  };
  constexpr std::string_view kScheme = "file:";
  return std::ranges::equal(std::string_view(*text_).substr(0, kScheme.size()), kScheme, {},
                            lowered);
}

std::string Url::path() const {
  return percentDecoded(withoutTrailingSlashes(Pieces(*text_).path));
}

std::string Url::lastPathComponent() const {
  const std::string decoded = path();
  const std::string_view trimmed = withoutTrailingSlashes(decoded);
  return std::string(trimmed == "/" ? trimmed : trimmed.substr(trimmed.rfind('/') + 1));
}

Url Url::appendingPathComponent(std::string_view component) const {
  const Pieces pieces(*text_);
  return Url(
      pieces.withPath(orvane::appendingPathComponent(pieces.path, percentEncoded(component))));
}

Url Url::deletingLastPathComponent() const {
  const Pieces pieces(*text_);
  if (pieces.path.empty()) {
    return *this;
  }
  const std::string_view path = withoutTrailingSlashes(pieces.path);
  const std::size_t slash = path.rfind('/');
  return Url(pieces.withPath(slash != kNowhere ? path.substr(0, slash + 1) : "./"));
}

}  // namespace orvane
