#pragma once

#include <functional>
#include <string_view>

#include "orvane/platform/object/value.h"

namespace orvane {

/// Takes the elements of the array that a dictionary has under `key`, one by one as they are built.
/// What it does not keep is freed while it is still in the cache, and never adds up.
struct ElementSink {
  std::string_view key;
  std::function<void(const Value& element)> take;
};

}  // namespace orvane
