#include "orvane/platform/object/uuid.h"

#include <cstdlib>
#include <string_view>

namespace orvane {

Uuid Uuid::random() {
  Uuid uuid;
  arc4random_buf(uuid.bytes.data(), uuid.bytes.size());
  uuid.bytes[6] = (uuid.bytes[6] & 0x0F) | 0x40;  // the version
  uuid.bytes[8] = (uuid.bytes[8] & 0x3F) | 0x80;  // the variant
  return uuid;
}

std::string Uuid::text() const {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string text = "00000000-0000-0000-0000-000000000000";
  auto digit = text.begin();
  for (const std::uint8_t byte : bytes) {
    digit += *digit == '-' ? 1 : 0;
    *digit++ = kDigits[byte >> 4];
    *digit++ = kDigits[byte & 0xF];
  }
  return text;
}

}  // namespace orvane
