#include "platform/archive/cbor.h"

#include <array>

namespace orvane::cbor {
namespace {

Value::Kind kindOfTagged(std::uint64_t tag, Cursor content) {
  switch (tag) {
    case kUrlTag:
      return Value::Kind::kUrl;
    case kUuidTag:
      return Value::Kind::kUuid;
    case kSetTag:
      return Value::Kind::kSet;
    default:
      content.head();
      return content.string() == kDateClass ? Value::Kind::kDate : Value::Kind::kObject;
  }
}

/// The size of the whole item, for each first byte that settles it: numbers, simple values and
/// short strings. Otherwise 0.
constexpr auto kItemSizes = [] {
  std::array<std::uint8_t, 256> sizes{};
  for (std::uint8_t info = 0; info <= kEightBytes; ++info) {
    for (const Major major : {Major::kUnsigned, Major::kNegative, Major::kSimple}) {
      sizes[firstByte(major, info)] = static_cast<std::uint8_t>(1 + argumentSize(info));
    }
    for (const Major major : {Major::kBytes, Major::kText}) {
      sizes[firstByte(major, info)] = info < kOneByte ? 1 + info : 0;
    }
  }
  return sizes;
}();

}  // namespace

void Cursor::skip() {
  Cursor cursor = *this;
  for (std::uint64_t pending = 1; pending > 0; --pending) {
    if (const std::size_t size = kItemSizes[static_cast<std::uint8_t>(*cursor.position_)]) {
      cursor.take(size);
      continue;
    }
    const Head head = cursor.head();
    if (head.major == Major::kBytes || head.major == Major::kText) {
      cursor.take(head.argument);
    } else if (head.major == Major::kArray) {
      pending += head.argument;
    } else if (head.major == Major::kMap) {
      pending += 2 * head.argument;
    } else if (head.major == Major::kTag) {
      ++pending;
    }
  }
  *this = cursor;
}

Value::Kind Cursor::taggedOrSimpleKind() const {
  Cursor content = *this;
  const Head head = content.head();
  if (head.major == Major::kTag) {
    return kindOfTagged(head.argument, content);
  }
  if (head.isReal()) {
    return Value::Kind::kReal;
  }
  return head.info == kNull ? Value::Kind::kNull : Value::Kind::kBoolean;
}

}  // namespace orvane::cbor
