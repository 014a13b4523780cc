/*
 * Builds a set lock from a selector, an optional content URL and optional attributes. For coding,
 * it names ZVAutoAssetSetLockTracker as the class of the trackers and leaves the rest to
 * codeWithTrackers.
 */
#include "orvane/autoasset/sets/lock.h"

#include <utility>

#include "orvane/autoasset/sets/lock_tracker.h"

namespace orvane {

Ref<ZVAutoAssetSetLock> ZVAutoAssetSetLock::initForSelector(
    Ref<ZVAutoAssetSelector> selector, std::optional<Url> localContentURL,
    std::optional<Dictionary> assetAttributes) {
  auto lock = std::make_shared<ZVAutoAssetSetLock>();
  lock->setContent(std::move(selector), std::move(localContentURL), std::move(assetAttributes));
  return lock;
}

void ZVAutoAssetSetLock::code(Coder& coder) {
  codeWithTrackers(coder, ZVAutoAssetSetLockTracker::staticClass());
}

}  // namespace orvane
