#pragma once

#include <string_view>

#include "orvane/platform/object/error.h"

namespace orvane::cbor {

/// Null when `bytes` are exactly one item of the encoding, within its limits; else what is wrong.
/// Only a failure allocates.
///
/// `largest`, unless null, is set to the largest collection or record two levels down: in a frame,
/// the largest entry of its dictionary, which a reader that looks for the entries behind it need
/// not walk again. Empty when there is none.
Ref<Error> validate(std::string_view bytes, std::string_view* largest = nullptr);

}  // namespace orvane::cbor
