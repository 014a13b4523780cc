#pragma once

#include <string_view>

#include "orvane/platform/object/error.h"

namespace orvane::cbor {

/// Null when `bytes` are exactly one item of the encoding, within its limits; else what is wrong.
/// Only a failure allocates.
Ref<Error> validate(std::string_view bytes);

}  // namespace orvane::cbor
