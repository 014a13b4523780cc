/*
 * Reports how much has been staged, either as two totals or split by group in two dictionaries.
 * The presence of the byte dictionary decides which form summary() prints, whereas
 * fullDescription() logs the totals and then each dictionary that has entries.
 */
#include "orvane/autoasset/records/info_staged.h"

#include <utility>

#include "autoasset/records/record_text.h"
#include "autoasset/records/stage_groups.h"
#include "catalogue/support/log.h"

namespace orvane {
namespace {

// Pairs the name of a reply message with the label that opens its log records.
constexpr MessageLabel kLabels[] = {
    {"ZV-AUTO-STAGE(REPLY):DOWNLOAD_GROUPS", "DOWNLOAD-GROUPS-REPLY"},
    {"ZV-AUTO-STAGE(REPLY):DOWNLOAD_ALL", "DOWNLOAD-ALL-REPLY"},
};

}  // namespace

Ref<ZVAutoAssetInfoStaged> ZVAutoAssetInfoStaged::initWithTotalStagedBytes(
    std::int64_t bytes, std::uint64_t assets, std::optional<Dictionary> byGroupBytes,
    std::optional<Dictionary> byGroupAssets) {
  auto staged = std::make_shared<ZVAutoAssetInfoStaged>();
  staged->totalStagedBytes_ = bytes;
  staged->assetsSuccessfullyStaged_ = assets;
  staged->byGroupTotalStagedBytes_ = std::move(byGroupBytes);
  staged->byGroupAssetsSuccessfullyStaged_ = std::move(byGroupAssets);
  return staged;
}

// Sets both totals to zero instead of adding up the groups, so totalStagedBytes says nothing about
// a record made this way.
Ref<ZVAutoAssetInfoStaged> ZVAutoAssetInfoStaged::initWithByGroupTotalStagedBytes(
    std::optional<Dictionary> byGroupBytes, std::optional<Dictionary> byGroupAssets) {
  return initWithTotalStagedBytes(0, 0, std::move(byGroupBytes), std::move(byGroupAssets));
}

std::string ZVAutoAssetInfoStaged::summary() const {
  // Only the byte dictionary is tested: asset counts by group without it are left out, and the
  // totals are printed.
  if (!byGroupTotalStagedBytes_) {
    return formatText("staged|totalStagedBytes:%ld|assetsSuccessfullyStaged:%lu", totalStagedBytes_,
                      assetsSuccessfullyStaged_);
  }
  // Both lists walk the keys of the byte dictionary, so they show the same groups in the same
  // order. A group found only among the asset counts does not appear. The test above makes the
  // dereference valid.
  const auto listText = [this](const std::optional<Dictionary>& byGroup) {
    return joinedText(*byGroupTotalStagedBytes_, ",", [&byGroup](const DictionaryEntry& entry) {
      return stageGroupNumberText(entry.key, byGroup);
    });
  };
  return formatText(
      "staged[BY-GROUP]|byGroupTotalStagedBytes:%@|byGroupAssetsSuccessfullyStaged:%@",
      listText(byGroupTotalStagedBytes_), listText(byGroupAssetsSuccessfullyStaged_));
}

// Writes to the stager's own log whichever logger is passed. The totals come first in a record of
// their own, even when they are zero.
void ZVAutoAssetInfoStaged::fullDescription(const OptionalString& messageName,
                                            const Log* /*logger*/) const {
  const std::string_view label = labelOfMessage(kLabels, messageName, "STAGED");
  ORVANE_LOG_INFO(autoStagerLog(),
                  "\n>%{public}@> totalStagedBytes:%llu | assetsSuccessfullyStaged:%llu", label,
                  totalStagedBytes_, assetsSuccessfullyStaged_);
  // The groups get separate records, and a dictionary without entries gets none.
  if (countOf(byGroupTotalStagedBytes_) > 0) {
    ORVANE_LOG_INFO(autoStagerLog(), "\n>%{public}@> byGroupTotalStagedBytes:\n%{public}@", label,
                    byGroupTotalStagedBytes_);
  }
  if (countOf(byGroupAssetsSuccessfullyStaged_) > 0) {
    ORVANE_LOG_INFO(autoStagerLog(), "\n>%{public}@> byGroupAssetsSuccessfullyStaged:\n%{public}@",
                    label, safeSummaryOf(byGroupAssetsSuccessfullyStaged_));
  }
}

void ZVAutoAssetInfoStaged::code(Coder& coder) {
  coder.field("totalStagedBytes", totalStagedBytes_);
  coder.field("assetsSuccessfullyStaged", assetsSuccessfullyStaged_);
  // Both dictionaries are coded with the same list of classes, as both map groups to numbers.
  coder.field("byGroupTotalStagedBytes", byGroupTotalStagedBytes_, byGroupNumberClasses());
  coder.field("byGroupAssetsSuccessfullyStaged", byGroupAssetsSuccessfullyStaged_,
              byGroupNumberClasses());
}

}  // namespace orvane
