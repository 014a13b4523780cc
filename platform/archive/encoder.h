#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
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

/// The same for a string, which need not be made a Value for it.
bool appendEncodedText(std::vector<std::uint8_t>& out, std::string_view text,
                       Ref<Error>* error = nullptr);

/// Appends the start of a map of `count` entries, for a caller that appends their keys and values
/// after it, each encoded by appendEncoded(). That caller keeps to the limits itself.
void appendMapHead(std::vector<std::uint8_t>& out, std::size_t count);

}  // namespace orvane
