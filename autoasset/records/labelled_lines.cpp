/*
 * Lays out label and value pairs as aligned lines, as a single joined line, or inside a frame.
 */
#include "autoasset/records/labelled_lines.h"

#include <algorithm>

#include "autoasset/records/record_text.h"
#include "orvane/platform/object/format.h"

namespace orvane {

std::string labelledLines(std::size_t labelWidth, const std::vector<LabelledLine>& lines) {
  std::string text;
  for (const auto& [label, value] : lines) {
    // With width 6, a 4-byte label gets 2 spaces. The std::min keeps a longer label from wrapping
    // the unsigned subtraction to a huge count.
    text.append(labelWidth - std::min(labelWidth, label.size()), ' ');
    text += formatText("%@: %@\n", label, value);
  }
  return text;
}

std::string labelledValues(const std::vector<LabelledLine>& lines, std::string_view separator) {
  return joinedText(lines, separator, [](const LabelledLine& line) {
    return formatText("%@:%@", line.label, line.value);
  });
}

std::string framedLines(std::string_view lines) { return formatText(">>>\n%@<<<]", lines); }

}  // namespace orvane
