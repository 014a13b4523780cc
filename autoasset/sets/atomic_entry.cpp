#include "orvane/autoasset/sets/atomic_entry.h"

#include <utility>

#include "autoasset/records/record_text.h"
#include "orvane/platform/object/format.h"
#include "platform/object/text.h"

namespace orvane {

Ref<ZVAutoAssetSetAtomicEntry> ZVAutoAssetSetAtomicEntry::initWithFullAssetSelector(
    Ref<ZVAutoAssetSelector> fullAssetSelector, OptionalString assetID,
    std::optional<Url> localContentURL, std::optional<Dictionary> assetAttributes,
    bool inhibitedFromEmergencyRemoval) {
  auto entry = std::make_shared<ZVAutoAssetSetAtomicEntry>();
  entry->fullAssetSelector_ = std::move(fullAssetSelector);
  entry->assetID_ = std::move(assetID);
  entry->localContentURL_ = std::move(localContentURL);
  entry->assetAttributes_ = std::move(assetAttributes);
  entry->inhibitedFromEmergencyRemoval = inhibitedFromEmergencyRemoval;
  return entry;
}

Ref<ZVAutoAssetSetAtomicEntry> ZVAutoAssetSetAtomicEntry::copy() const {
  return std::make_shared<ZVAutoAssetSetAtomicEntry>(*this);
}

std::string ZVAutoAssetSetAtomicEntry::summary() const {
  return formatText(
      "fullAssetSelector:%@|assetID:%@|localContentURL:%@|assetAttributes:%@|inhibitedFromEmergencyRemoval:%@",
      summaryOr(fullAssetSelector_, "N"), orN(assetID_), yOrN(localContentURL_.has_value()),
      yOrN(assetAttributes_.has_value()), yOrN(inhibitedFromEmergencyRemoval));
}

void ZVAutoAssetSetAtomicEntry::code(Coder& coder) {
  coder.field("fullAssetSelector", fullAssetSelector_);
  coder.field("assetID", assetID_);
  coder.field("localContentURL", localContentURL_);
  coder.field("assetAttributes", assetAttributes_, attributeClasses());
  coder.field("inhibitedFromEmergencyRemoval", inhibitedFromEmergencyRemoval);
}

}  // namespace orvane
