#pragma once

#include <functional>
#include <string_view>

#include "orvane/platform/object/value.h"

namespace orvane {

/// Takes the elements of the array that a dictionary has under `key`, one by one as they are built.
/// What it does not keep is freed while it is still in the cache, and never adds up. Each element
/// is its own, so that it can keep parts of it without sharing them with the decoder.
struct ElementSink {
  std::string_view key;
  std::function<void(Value element)> take;
};

}  // namespace orvane
