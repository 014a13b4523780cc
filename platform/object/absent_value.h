#pragma once

#include "orvane/platform/object/value.h"

namespace orvane {

/// What a lookup that finds nothing refers to.
inline const Value& absentValue() {
  static const auto& value = *new Value;
  return value;
}

}  // namespace orvane
