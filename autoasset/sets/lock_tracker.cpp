#include "orvane/autoasset/sets/lock_tracker.h"

#include <utility>

#include "autoasset/records/labelled_lines.h"
#include "autoasset/records/padded_table.h"
#include "autoasset/records/record_text.h"
#include "orvane/platform/object/format.h"

namespace orvane {

template class SummaryTable<ZVAutoAssetSetLockTracker>;

Ref<ZVAutoAssetSetLockTracker> ZVAutoAssetSetLockTracker::initForClientLockReason(
    Ref<ZVAutoAssetLockReason> reason, Ref<ZVAutoAssetSetPolicy> usagePolicy) {
  auto tracker = std::make_shared<ZVAutoAssetSetLockTracker>();
  tracker->start(std::move(reason));
  tracker->lockUsagePolicy = std::move(usagePolicy);
  return tracker;
}

Ref<ZVAutoAssetSetLockTracker> ZVAutoAssetSetLockTracker::copy() const {
  return std::make_shared<ZVAutoAssetSetLockTracker>(*this);
}

std::string ZVAutoAssetSetLockTracker::summary() const {
  return summaryAround(formatText("policy:%@", summaryOr(lockUsagePolicy, "NONE")));
}

std::string ZVAutoAssetSetLockTracker::description() const {
  return descriptionAround(
      labelledLines(kLabelWidth, {{"lockUsagePolicy", summaryOr(lockUsagePolicy, "NONE")}}));
}

TableRow ZVAutoAssetSetLockTracker::tableRow() const {
  return tableRowAround({{"lockUsagePolicy", summaryOr(lockUsagePolicy, "NONE")}});
}

void ZVAutoAssetSetLockTracker::code(Coder& coder) {
  codeReason(coder);
  coder.field("lockUsagePolicy", lockUsagePolicy);
  codeCounts(coder);
}

}  // namespace orvane
