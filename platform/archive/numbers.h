#pragma once

#include <cstdint>
#include <new>

#include "orvane/platform/object/value.h"
#include "platform/archive/cbor.h"

// Flags, integers and reals, as the decoder and its record reader both read them.

namespace orvane::cbor {

/// The bit of `kind` in a set of kinds.
inline std::uint32_t bit(Value::Kind kind) { return 1U << static_cast<unsigned>(kind); }

/// The number that a real's head holds.
double realValue(const Head& head);

/// Builds in `absent`, a value that is none, the flag, integer or real at `cursor`, and moves past
/// it. False, with nothing built or passed, for any other item.
[[gnu::always_inline]] inline bool buildNumber(Value& absent, Cursor& cursor) {
  const auto first = static_cast<std::uint8_t>(*cursor.position());
  if (cursor.major() == Major::kUnsigned) {
    new (&absent) Value(cursor.head().argument);
  } else if (cursor.major() == Major::kNegative) {
    new (&absent) Value(-1 - static_cast<std::int64_t>(cursor.head().argument));
  } else if ((first | 1) == firstByte(Major::kSimple, kTrue)) {
    cursor.take(1);
    new (&absent) Value(first == firstByte(Major::kSimple, kTrue));
  } else if (first >= firstByte(Major::kSimple, kTwoBytes) &&
             first <= firstByte(Major::kSimple, kEightBytes)) {
    new (&absent) Value(realValue(cursor.head()));
  } else {
    return false;
  }
  return true;
}

}  // namespace orvane::cbor
