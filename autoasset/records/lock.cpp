/*
 * Creates a lock by handing its content to setContent(), and codes it through codeWithTrackers(),
 * passing ZVAutoAssetLockTracker as the class of tracker that may occur among its lock reasons.
 */
#include "orvane/autoasset/records/lock.h"

#include <utility>

#include "orvane/autoasset/records/lock_tracker.h"

namespace orvane {

Ref<ZVAutoAssetLock> ZVAutoAssetLock::initForSelector(Ref<ZVAutoAssetSelector> selector,
                                                      std::optional<Url> localContentURL,
                                                      std::optional<Dictionary> assetAttributes) {
  auto lock = std::make_shared<ZVAutoAssetLock>();
  lock->setContent(std::move(selector), std::move(localContentURL), std::move(assetAttributes));
  return lock;
}

void ZVAutoAssetLock::code(Coder& coder) {
  codeWithTrackers(coder, ZVAutoAssetLockTracker::staticClass());
}

}  // namespace orvane
