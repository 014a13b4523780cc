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

Value::Kind Cursor::kind() const {
  Cursor content = *this;
  const Head head = content.head();
  switch (head.major) {
    case Major::kUnsigned:
    case Major::kNegative:
      return Value::Kind::kInteger;
    case Major::kBytes:
      return Value::Kind::kData;
    case Major::kText:
      return Value::Kind::kString;
    case Major::kArray:
      return Value::Kind::kArray;
    case Major::kMap:
      return Value::Kind::kDictionary;
    case Major::kTag:
      return kindOfTagged(head.argument, content);
    case Major::kSimple:
      break;
  }
  if (head.isReal()) {
    return Value::Kind::kReal;
  }
  return head.info == kNull ? Value::Kind::kNull : Value::Kind::kBoolean;
}

}  // namespace orvane::cbor
