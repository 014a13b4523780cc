#include "orvane/platform/object/data.h"

#include <algorithm>
#include <array>

namespace orvane {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

/// The six bits that each character stands for, or -1.
constexpr auto kSextets = [] {
  std::array<std::int8_t, 256> sextets{};
  sextets.fill(-1);
  for (std::size_t index = 0; index < kAlphabet.size(); ++index) {
    sextets[static_cast<unsigned char>(kAlphabet[index])] = static_cast<std::int8_t>(index);
  }
  return sextets;
}();

}  // namespace

Data::Data(std::span<const std::uint8_t> bytes) : size_(bytes.size()) {
  if (!bytes.empty()) {
    auto buffer = std::make_shared_for_overwrite<std::uint8_t[]>(size_);
    std::uint8_t* first = buffer.get();
    std::copy_n(bytes.data(), size_, first);
    bytes_ = {std::move(buffer), first};
  }
}

Data::Data(std::string_view bytes)
    : Data(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) {}

Data::Data(std::vector<std::uint8_t>&& bytes) : size_(bytes.size()) {
  auto buffer = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
  const std::uint8_t* first = buffer->data();
  bytes_ = {std::move(buffer), first};
}

std::optional<Data> Data::fromBase64(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t bits = 0;
  std::size_t bitCount = 0;
  std::size_t padding = 0;
  for (const char character : text) {
    const std::int8_t sextet = kSextets[static_cast<unsigned char>(character)];
    if (sextet >= 0 && padding == 0) {
      bits = bits << 6 | static_cast<std::uint32_t>(sextet);
      bitCount += 6;
      if (bitCount >= 8) {
        bitCount -= 8;
        bytes.push_back(static_cast<std::uint8_t>(bits >> bitCount));
      }
    } else if (character == '=') {
      ++padding;
    } else if (kWhiteSpace.find(character) == std::string_view::npos) {
      return std::nullopt;
    }
  }
  // Each "=" accounts for two bits that are left over.
  if (padding > 2 || bitCount != padding * 2) {
    return std::nullopt;
  }
  return Data(std::move(bytes));
}

Data Data::slice(std::size_t offset, std::size_t size) const {
  Data part;
  part.bytes_ = {bytes_, bytes_.get() + offset};
  part.size_ = size;
  return part;
}

std::string Data::base64() const {
  std::string text;
  text.reserve((size_ + 2) / 3 * 4);
  std::uint32_t bits = 0;
  std::size_t bitCount = 0;
  for (const std::uint8_t byte : bytes()) {
    bits = bits << 8 | byte;
    for (bitCount += 8; bitCount >= 6; bitCount -= 6) {
      text += kAlphabet[bits >> (bitCount - 6) & 0x3F];
    }
  }
  if (bitCount > 0) {
    text += kAlphabet[bits << (6 - bitCount) & 0x3F];
    text.append((6 - bitCount) / 2, '=');
  }
  return text;
}

}  // namespace orvane
