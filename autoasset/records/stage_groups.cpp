#include "autoasset/records/stage_groups.h"

#include <algorithm>

#include "orvane/platform/object/format.h"

namespace orvane {

const ClassList& byGroupNumberClasses() {
  return classes<Dictionary, Array, Number, std::string, Null>();
}

std::string stageGroupLabel(const Value& group) {
  if (group.text() == kStageGroupRequired) {
    return "REQUIRED";
  }
  return group.text() == kStageGroupOptional ? "OPTIONAL" : group.oneLineDescription();
}

std::string stageGroupNumberText(const Value& group, const std::optional<Dictionary>& byGroup) {
  return formatText("%@:%llu", stageGroupLabel(group),
                    byGroup ? byGroup->valueForKey(group).unsignedValue() : 0);
}

std::string_view labelOfMessage(std::span<const MessageLabel> labels,
                                const OptionalString& messageName, std::string_view fallback) {
  const auto found = std::ranges::find_if(labels, [&messageName](const MessageLabel& entry) {
    return messageName == entry.messageName;
  });
  return found != labels.end() ? found->label : fallback;
}

}  // namespace orvane
