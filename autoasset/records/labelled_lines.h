#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/platform/object/value.h"

namespace orvane {

/// One line of a record's description. The value is printed as by `%@`.
struct LabelledLine {
  std::string_view label;
  Value value;
};

/// For each line: its label right-aligned in `labelWidth` characters, ": ", its value, a line feed.
std::string labelledLines(std::size_t labelWidth, const std::vector<LabelledLine>& lines);

/// The same values on one line: each as "label:value", with `separator` between them.
std::string labelledValues(const std::vector<LabelledLine>& lines, std::string_view separator);

/// `lines`, which end in a line feed, between the line ">>>" and a closing "<<<]".
std::string framedLines(std::string_view lines);

}  // namespace orvane
