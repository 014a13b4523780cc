/*
 * Holds what is common to records of a locked asset: its selector, location and attributes, along
 * with the reasons it is held. A deriving record fills the first three through setContent() and
 * supplies its tracker class when coding.
 */
#include "orvane/autoasset/records/locked_asset.h"

#include <utility>

#include "autoasset/records/record_text.h"
#include "orvane/autoasset/records/lock_reason.h"
#include "orvane/autoasset/records/policy.h"
#include "orvane/platform/object/format.h"
#include "platform/object/text.h"

namespace orvane {

std::string LockedAsset::summary() const {
  return formatText("selector:%@|localURL:%@|attributes:%@|inhibitedRemoval:%@|reasons:%@",
                    summaryOf(fullAssetSelector_), pathOf(localContentURL_),
                    safeSummaryOf(assetAttributes_), yOrN(inhibitedFromEmergencyRemoval),
                    safeSummaryOf(lockReasons));
}

// Replaces only these three members; lockReasons and the removal flag keep their values.
void LockedAsset::setContent(Ref<ZVAutoAssetSelector> selector, std::optional<Url> localContentURL,
                             std::optional<Dictionary> assetAttributes) {
  fullAssetSelector_ = std::move(selector);
  localContentURL_ = std::move(localContentURL);
  assetAttributes_ = std::move(assetAttributes);
}

void LockedAsset::codeWithTrackers(Coder& coder, const Class& trackerClass) {
  ClassList bookkeeping = classes<Dictionary, std::string, Number, Date, Url, ZVAutoAssetLockReason,
                                  ZVAutoAssetPolicy>();
  // The tracker class differs between records, so it joins a local list. Without it, lockReasons
  // would be coded with a list that lacks the class of its trackers.
  bookkeeping.add(trackerClass);

  coder.field("fullAssetSelector", fullAssetSelector_);
  coder.field("localContentURL", localContentURL_);
  coder.field("inhibitedFromEmergencyRemoval", inhibitedFromEmergencyRemoval);
  coder.field("lockReasons", lockReasons, bookkeeping);
}

}  // namespace orvane
