#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "orvane/platform/object/class_list.h"
#include "orvane/platform/object/value.h"

namespace orvane {

inline constexpr std::string_view kStageGroupRequired = "STAGE_GROUP_REQUIRED";
inline constexpr std::string_view kStageGroupOptional = "STAGE_GROUP_OPTIONAL";

/// What a dictionary from stage group to a number may hold.
const ClassList& byGroupNumberClasses();

/// "REQUIRED", "OPTIONAL", or the group's own name.
std::string stageGroupLabel(const Value& group);

/// The label of `group`, ":" and its number in `byGroup`, which is 0 unless that holds one.
std::string stageGroupNumberText(const Value& group, const std::optional<Dictionary>& byGroup);

/// The label under which the staging record of a message is logged.
struct MessageLabel {
  std::string_view messageName;
  std::string_view label;
};

std::string_view labelOfMessage(std::span<const MessageLabel> labels,
                                const OptionalString& messageName, std::string_view fallback);

}  // namespace orvane
