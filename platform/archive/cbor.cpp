#include "platform/archive/cbor.h"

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

}  // namespace

void Cursor::skip() {
  Cursor cursor = *this;
  for (std::uint64_t pending = 1; pending > 0; --pending) {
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
