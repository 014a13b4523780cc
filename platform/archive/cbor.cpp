#include "platform/archive/cbor.h"

#include <array>

namespace orvane::cbor {
namespace {

/// What a first byte tells of its item when that is all there is to know: how many bytes the head
/// and any content take, and how many items follow as parts. A size of 0 leaves it to the head.
struct Step {
  std::uint8_t size;
  std::uint8_t parts;
};

constexpr std::array<Step, 256> kSteps = [] {
  std::array<Step, 256> steps{};
  for (unsigned first = 0; first < steps.size(); ++first) {
    const auto info = static_cast<std::uint8_t>(first & 0x1f);
    if (info > kEightBytes) {
      continue;
    }
    const auto headSize = static_cast<std::uint8_t>(1 + argumentSize(info));
    const bool isShort = info < kOneByte;
    switch (static_cast<Major>(first >> 5)) {
      case Major::kUnsigned:
      case Major::kNegative:
      case Major::kSimple:
        steps[first] = {headSize, 0};
        break;
      case Major::kTag:
        steps[first] = {headSize, 1};
        break;
      case Major::kBytes:
      case Major::kText:
        steps[first] = {static_cast<std::uint8_t>(isShort ? 1 + info : 0), 0};
        break;
      case Major::kArray:
        steps[first] = {static_cast<std::uint8_t>(isShort ? 1 : 0), info};
        break;
      case Major::kMap:
        steps[first] = {static_cast<std::uint8_t>(isShort ? 1 : 0),
                        static_cast<std::uint8_t>(2 * info)};
        break;
    }
  }
  return steps;
}();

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

}  // namespace

void Cursor::skip() {
  Cursor cursor = *this;
  for (std::uint64_t pending = 1; pending > 0; --pending) {
    if (const Step step = kSteps[static_cast<std::uint8_t>(*cursor.position_)]; step.size != 0) {
      cursor.position_ += step.size;
      pending += step.parts;
      continue;
    }
    // A string or collection with a long argument.
    const Head head = cursor.head();
    if (head.major == Major::kArray) {
      pending += head.argument;
    } else if (head.major == Major::kMap) {
      pending += 2 * head.argument;
    } else {
      cursor.take(head.argument);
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
