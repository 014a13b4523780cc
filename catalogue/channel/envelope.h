#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orvane/catalogue/channel/message.h"
#include "orvane/platform/object/class_list.h"
#include "orvane/platform/object/error.h"

namespace orvane {

// The readers take a message of any shape, and give none for whatever they cannot read.

/// Reads what addObjectToMessage() wrote. The length only says whether there is an object.
/// `shouldLog` decides about a damaged archive only; a missing one is always logged.
Value getObjectFromMessageLogIfDesired(const Value& message, std::string_view lengthKey,
                                       std::string_view dataKey, const ClassList& allowed,
                                       bool shouldLog);

inline Value getObjectFromMessage(const Value& message, std::string_view lengthKey,
                                  std::string_view dataKey, const ClassList& allowed) {
  return getObjectFromMessageLogIfDesired(message, lengthKey, dataKey, allowed, /*shouldLog=*/true);
}

/// @name Archives without a length key
/// @{
std::optional<Dictionary> getLoadDictionaryFromMessage(const Value& message, std::string_view key);
Ref<Error> getLoadErrorFromMessage(const Value& message, std::string_view key);
/// @}

/// The error under "Error".
Ref<Error> createErrorFromMessage(const Value& reply);

/// The property-list kinds with predicate, set, error, URL and null.
const ClassList& _getV1DecodeClasses();

/// A message as the log may show it: without its secrets, and with each blob as its length.
std::string redactedDescription(const Dictionary& message);

}  // namespace orvane
