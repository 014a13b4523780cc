/*
 * Builds, copies, compares, summarises and codes a target, which pairs a range of OS versions with
 * the asset entries that apply to it. The fields are filled after construction, and coding,
 * comparison and summary each name them one by one, so a new field must be added to each.
 */
#include "orvane/autoasset/sets/target.h"

#include <algorithm>
#include <utility>

#include "autoasset/records/record_text.h"
#include "orvane/platform/object/format.h"
#include "platform/brindle/support.h"

namespace orvane {

Ref<ZVAutoAssetSetTarget> ZVAutoAssetSetTarget::initForMinTargetOSVersion(
    OptionalString minTargetOSVersion, OptionalString maxTargetOSVersion,
    ZVAutoAssetSetEntries entriesWhenTargeting) {
  auto target = std::make_shared<ZVAutoAssetSetTarget>();
  target->minTargetOSVersion = std::move(minTargetOSVersion);
  target->maxTargetOSVersion = std::move(maxTargetOSVersion);
  target->autoAssetEntries = std::move(entriesWhenTargeting);
  return target;
}

Ref<ZVAutoAssetSetTarget> ZVAutoAssetSetTarget::copy() const {
  return std::make_shared<ZVAutoAssetSetTarget>(*this);
}

// Entries are compared pairwise, so the same entries in another order make the targets unequal.
// Absent entries on either side also do, unless both references are to the same object.
bool ZVAutoAssetSetTarget::isEqual(const Ref<ZVAutoAssetSetTarget>& other) const {
  if (other.get() == this) {
    return true;
  }
  return other && Brindle::stringIsEqual(minTargetOSVersion, other->minTargetOSVersion) &&
         Brindle::stringIsEqual(maxTargetOSVersion, other->maxTargetOSVersion) &&
         autoAssetEntries && other->autoAssetEntries &&
         std::ranges::equal(
             *autoAssetEntries, *other->autoAssetEntries,
             [](const auto& ours, const auto& theirs) { return theirs && theirs->isEqual(ours); });
}

std::string ZVAutoAssetSetTarget::summary() const {
  return formatText("targetOSVersion:%@..%@|autoAssetEntries:%ld", minTargetOSVersion,
                    maxTargetOSVersion, countOf(autoAssetEntries));
}

void ZVAutoAssetSetTarget::code(Coder& coder) {
  coder.field("minTargetOSVersion", minTargetOSVersion);
  coder.field("maxTargetOSVersion", maxTargetOSVersion);
  coder.field("autoAssetEntries", autoAssetEntries);
}

}  // namespace orvane
