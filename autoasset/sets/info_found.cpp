/*
 * Pairs a set identifier with the current status of that set. summary keeps to one line by using
 * the status's own summary, and description puts the whole status on the lines below it.
 */
#include "orvane/autoasset/sets/info_found.h"

#include <utility>

#include "autoasset/records/record_text.h"
#include "orvane/platform/object/format.h"

namespace orvane {

Ref<ZVAutoAssetSetInfoFound> ZVAutoAssetSetInfoFound::initForAssetSetIdentifier(
    OptionalString assetSetIdentifier, Ref<ZVAutoAssetSetStatus> currentSetStatus) {
  auto found = std::make_shared<ZVAutoAssetSetInfoFound>();
  found->assetSetIdentifier_ = std::move(assetSetIdentifier);
  // This moves the reference and not the status behind it, so the record shares the status object
  // with any other holder.
  found->currentSetStatus_ = std::move(currentSetStatus);
  return found;
}

std::string ZVAutoAssetSetInfoFound::summary() const {
  return formatText("assetSetIdentifier:%@|currentSetStatus:%@", assetSetIdentifier_,
                    summaryOf(currentSetStatus_));
}

std::string ZVAutoAssetSetInfoFound::description() const {
  return formatText("%@\n%@", summary(), currentSetStatus_);
}

void ZVAutoAssetSetInfoFound::code(Coder& coder) {
  coder.field("assetSetIdentifier", assetSetIdentifier_);
  coder.field("currentSetStatus", currentSetStatus_);
}

}  // namespace orvane
