/*
 * Builds, prints, logs and codes a record of what can be staged, either over everything or split
 * by group. The two narrower factories go through initWithUpdateAttributes(), so fields_ is filled
 * in one place. GroupNames in the update attributes, not the presence of by-group data, decides
 * which form summary() takes. description() extends that summary with the dictionaries, while
 * fullDescription() writes a separate log record for each part.
 */
#include "orvane/autoasset/records/info_staging.h"

#include <utility>

#include "autoasset/records/record_text.h"
#include "autoasset/records/stage_groups.h"
#include "catalogue/support/log.h"
#include "orvane/autoasset/records/selector.h"
#include "platform/brindle/support.h"

namespace orvane {
namespace {

// fullDescription() looks up a message name here for the label that opens its log records. The
// replies listed have keys of their own, so a request and its reply can be told apart in the log.
constexpr MessageLabel kLabels[] = {
    {"ZV-AUTO-STAGE:DETERMINE_GROUPS_AVAILABLE_FOR_UPDATE", "DETERMINE-GROUPS-REQUEST"},
    {"ZV-AUTO-STAGE:DETERMINE_ALL_AVAILABLE_FOR_UPDATE", "DETERMINE-ALL-REQUEST"},
    {"ZV-AUTO-STAGE:DETERMINE_ALL_AVAILABLE", "DETERMINE-ALL-LEGACY-REQUEST"},
    {"ZV-AUTO-STAGE:DOWNLOAD_GROUPS", "DOWNLOAD-GROUPS-REQUEST"},
    {"ZV-AUTO-STAGE:DOWNLOAD_ALL", "DOWNLOAD-ALL-REQUEST"},
    {"ZV-AUTO-STAGE(REPLY):DETERMINE_GROUPS_AVAILABLE_FOR_UPDATE", "DETERMINE-GROUPS-REPLY"},
    {"ZV-AUTO-STAGE(REPLY):DETERMINE_ALL_AVAILABLE_FOR_UPDATE", "DETERMINE-ALL-REPLY"},
    {"ZV-AUTO-STAGE(REPLY):DETERMINE_ALL_AVAILABLE", "DETERMINE-ALL-LEGACY-REPLY"},
};

/// Empty unless `byGroup` holds a dictionary for the group.
Dictionary availableInGroup(const Value& group, const std::optional<Dictionary>& byGroup) {
  // No by-group data, no entry for the group and an entry that is not a dictionary all end as
  // null, and so as an empty result. Callers can ask for size() without a check, but cannot tell a
  // missing group from one with nothing available.
  const Dictionary* available = byGroup ? byGroup->valueForKey(group).dictionary() : nullptr;
  return available != nullptr ? *available : Dictionary();
}

}  // namespace

Ref<ZVAutoAssetInfoStaging> ZVAutoAssetInfoStaging::initWithUpdateAttributes(Fields fields) {
  auto staging = std::make_shared<ZVAutoAssetInfoStaging>();
  staging->fields_ = std::move(fields);
  return staging;
}

Ref<ZVAutoAssetInfoStaging> ZVAutoAssetInfoStaging::initWithByGroupAvailableForStaging(
    std::optional<Dictionary> byGroupAvailable,
    std::optional<Dictionary> byGroupTotalExpectedBytes) {
  // The fields for the undivided case are not named here, so they keep their default values.
  return initWithUpdateAttributes(
      {.byGroupAvailableForStagingAttributes = std::move(byGroupAvailable),
       .byGroupTotalExpectedBytes = std::move(byGroupTotalExpectedBytes)});
}

Ref<ZVAutoAssetInfoStaging> ZVAutoAssetInfoStaging::initWithAvailableForStaging(
    std::optional<Dictionary> allAvailable, std::uint64_t totalExpectedBytes) {
  return initWithUpdateAttributes({.allAvailableForStagingAttributes = std::move(allAvailable),
                                   .totalExpectedBytes = totalExpectedBytes});
}

std::string ZVAutoAssetInfoStaging::summary() const {
  const Value update = updateAttributes();
  const std::string updateText = formatText(
      "osVersion:%@|build:%@|trainName:%@|restoreVersion:%@", update["OSVersion"].string(),
      update["Build"].string(), update["TrainName"].string(), update["RestoreVersion"].string());

  // A null array selects the ALL form, with one count and one byte total. Otherwise GroupNames
  // drives both lists below, so a group that has data but is not named there does not appear.
  const Array* groups = update["GroupNames"].array();
  if (groups == nullptr) {
    return formatText("staging[ALL]|%@|allAvailableForStaging:%ld|totalExpectedBytes:%llu",
                      updateText, countOf(allAvailableForStagingAttributes()),
                      totalExpectedBytes());
  }
  // A group with 3 available entries gives its label and ":3"; a named group without data gives
  // ":0" and is not left out.
  const auto countText = [this](const Value& group) {
    return formatText("%@:%ld", stageGroupLabel(group),
                      availableInGroup(group, byGroupAvailableForStagingAttributes()).size());
  };
  const auto bytesText = [this](const Value& group) {
    return stageGroupNumberText(group, byGroupTotalExpectedBytes());
  };
  return formatText("staging[BY-GROUP]|%@|byGroupAttributes:%@|byGroupExpectedBytes:%@", updateText,
                    joinedText(*groups, ",", countText), joinedText(*groups, ",", bytesText));
}

std::string ZVAutoAssetInfoStaging::description() const {
  const auto text = [](const std::optional<Dictionary>& dictionary) {
    // The test has to come first, since dereferencing an empty optional is undefined.
    return dictionary ? Brindle::safeSummaryForDictionary(*dictionary) : "N";
  };
  return formatText(
      "%@|updateAttributes:%@|byGroupAvailableForStaging:%@|allAvailableForStaging:%@|byGroupTotalExpectedBytes:%@",
      summary(), text(updateAttributes()), text(byGroupAvailableForStagingAttributes()),
      text(allAvailableForStagingAttributes()), text(byGroupTotalExpectedBytes()));
}

void ZVAutoAssetInfoStaging::fullDescription(const OptionalString& messageName,
                                             const Log* /*logger*/) const {
  const std::string_view label = labelOfMessage(kLabels, messageName, "STAGING");
  if (updateAttributes()) {
    ORVANE_LOG_INFO(autoAssetLog(), "\n>%{public}@> updateAttributes:\n%{public}@", label,
                    updateAttributes());
  }
  if (byGroupAvailableForStagingAttributes()) {
    // Goes over two fixed groups, not over GroupNames as summary() does, so both get a record even
    // when one has nothing and shows NONE.
    for (const std::string_view group : {kStageGroupRequired, kStageGroupOptional}) {
      const Dictionary available = availableInGroup(group, byGroupAvailableForStagingAttributes());
      ORVANE_LOG_INFO(autoStagerLog(), "\n>%{public}@> byGroupAvailableForStaging[%@]:%{public}@",
                      label, stageGroupLabel(group),
                      available.empty() ? "NONE" : formatText("\n%@", safeSummary(available)));
    }
  }
  if (allAvailableForStagingAttributes()) {
    ORVANE_LOG_INFO(autoStagerLog(), "\n>%{public}@> allAvailableForStagingAttributes:\n%{public}@",
                    label, safeSummaryOf(allAvailableForStagingAttributes()));
  }
  if (byGroupTotalExpectedBytes()) {
    ORVANE_LOG_INFO(autoStagerLog(), "\n>%{public}@> byGroupTotalExpectedBytes:\n%{public}@", label,
                    byGroupTotalExpectedBytes());
  }
  // Stands outside any condition, so a record without a single dictionary still leaves this line
  // under its label.
  ORVANE_LOG_INFO(autoStagerLog(), "\n>%{public}@> totalExpectedBytes:%llu", label,
                  totalExpectedBytes());
}

void ZVAutoAssetInfoStaging::code(Coder& coder) {
  // Both availability dictionaries are coded with this one list, so a value of a new class placed
  // in either of them needs its class added here.
  const ClassList& available =
      classes<ZVAutoAssetSelector, Dictionary, Array, Number, std::string, Url, Date, Data, Null>();
  coder.field("updateAttributes", fields_.updateAttributes,
              classes<Dictionary, Array, std::string, Number>());
  coder.field("byGroupAvailableForStagingAttributes", fields_.byGroupAvailableForStagingAttributes,
              available);
  coder.field("allAvailableForStagingAttributes", fields_.allAvailableForStagingAttributes,
              available);
  coder.field("byGroupTotalExpectedBytes", fields_.byGroupTotalExpectedBytes,
              byGroupNumberClasses());
  coder.field("totalExpectedBytes", fields_.totalExpectedBytes);
}

}  // namespace orvane
