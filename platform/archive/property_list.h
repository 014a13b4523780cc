#pragma once

#include <optional>

#include "orvane/platform/object/error.h"
#include "orvane/platform/object/value.h"

namespace orvane {

/// The XML property list of `root`. None, with an error, when it holds what XML cannot carry: a
/// kind outside propertyListClasses(), a key that is not a string, or a character that XML forbids.
/// A date loses its fraction of a second.
std::optional<Data> encodePropertyList(const Value& root, Ref<Error>* error = nullptr);

/// The root of an XML property list; none, with an error, for anything else. Safe on any bytes: a
/// DOCTYPE is skipped, and one that declares an entity or an attribute is an error.
Value decodePropertyList(const Data& xml, Ref<Error>* error = nullptr);

}  // namespace orvane
