/*
 * Describes an asset that was found: its full selector, the place of its content, its attributes
 * and its status. The short summary only marks that attributes exist, while description() appends
 * them in full.
 */
#include "orvane/autoasset/records/info_found.h"

#include <utility>

#include "autoasset/records/record_text.h"
#include "orvane/platform/object/format.h"

namespace orvane {

Ref<ZVAutoAssetInfoFound> ZVAutoAssetInfoFound::initForSelector(
    Ref<ZVAutoAssetSelector> selector, std::optional<Url> localContentURL,
    std::optional<Dictionary> assetAttributes, Ref<ZVAutoAssetStatus> status) {
  auto found = std::make_shared<ZVAutoAssetInfoFound>();
  found->fullAssetSelector_ = std::move(selector);
  found->localContentURL_ = std::move(localContentURL);
  found->assetAttributes_ = std::move(assetAttributes);
  found->currentStatus_ = std::move(status);
  return found;
}

std::string ZVAutoAssetInfoFound::summary() const {
  // An asset without a local URL shows "none", and the mark for attributes follows the status
  // directly, with no bar between them.
  return formatText("found(%@)|URL:%@|%@%@", summaryOf(fullAssetSelector_),
                    pathOf(localContentURL_).value_or("none"), summaryOf(currentStatus_),
                    assetAttributes_ ? "(w/attribs)" : "");
}

std::string ZVAutoAssetInfoFound::description() const {
  return formatText("%@|attribs:\n%@", summary(), assetAttributes_);
}

void ZVAutoAssetInfoFound::code(Coder& coder) {
  coder.field("fullAssetSelector", fullAssetSelector_);
  coder.field("localContentURL", localContentURL_);
  // The attributes are a dictionary of mixed values, so the coder is told which classes may occur
  // in it. An attribute value of another class needs that class added here.
  coder.field("assetAttributes", assetAttributes_,
              classes<Data, Date, std::string, Number, Array, Dictionary, Set, Null>());
  coder.field("currentStatus", currentStatus_);
}

}  // namespace orvane
