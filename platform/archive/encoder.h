#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "orvane/platform/object/error.h"
#include "orvane/platform/object/value.h"

namespace orvane {

/// Appends the CBOR item of `value` to `out`. Fails as archive() does, leaving `out` as it was.
/// Whatever it writes, Encoded::open() accepts.
bool appendEncoded(std::vector<std::uint8_t>& out, const Value& value, Ref<Error>* error = nullptr);

/// The same for an array, which need not be built for it.
bool appendEncodedArray(std::vector<std::uint8_t>& out, std::initializer_list<Value> elements,
                        Ref<Error>* error = nullptr);

}  // namespace orvane
