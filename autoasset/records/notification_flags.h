#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "autoasset/records/record_text.h"
#include "orvane/platform/object/format.h"
#include "platform/object/text.h"

namespace orvane {

/// One row of the table of a record that consists of flags.
template <class T>
struct NotificationFlag {
  bool T::*member;
  std::string_view key;
  std::string_view summaryLabel;
};

/// "label:Y|label:N|..."
template <class T, std::size_t N>
std::string flagsSummary(const T& record, const NotificationFlag<T> (&flags)[N]) {
  return joinedText(flags, "|", [&record](const auto& flag) {
    return formatText("%@:%@", flag.summaryLabel, yOrN(record.*flag.member));
  });
}

/// The name under which a notification is registered: its parts joined by "^".
inline std::string registrationName(std::initializer_list<Value> parts) {
  return joinedText(parts, "^", [](const Value& part) { return part.description(); });
}

}  // namespace orvane
