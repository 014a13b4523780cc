#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "orvane/platform/object/class_list.h"
#include "orvane/platform/object/value.h"

namespace orvane {

inline const ClassList& plistDecodeClasses() { return propertyListClasses(); }

/// @name Typed getters
/// A missing entry and one of another kind both give none, or false.
/// @{
OptionalString getPlistString(const Dictionary& plist, std::string_view key);
std::optional<std::int64_t> getPlistNumber(const Dictionary& plist, std::string_view key);
bool getPlistNumberAsBool(const Dictionary& plist, std::string_view key);
std::optional<Data> getPlistData(const Dictionary& plist, std::string_view key);
/// The only one that logs when it gives none.
std::optional<Dictionary> getPlistDictionary(const Dictionary& plist, std::string_view key);
/// @}

/// The bytes that an asset takes once it is unpacked, when its attributes tell.
std::optional<std::int64_t> determineUnarchiveSizeFromAttributes(const Value& attributes);

}  // namespace orvane
