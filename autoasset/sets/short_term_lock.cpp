/*
 * Records the locks held on one atomic instance, with the file, its descriptor number and a count
 * for each reason, and prints them.
 */
#include "orvane/autoasset/sets/short_term_lock.h"

#include <utility>

#include "orvane/platform/object/format.h"
#include "platform/brindle/support.h"

namespace orvane {

Ref<ZVAutoAssetSetShortTermLock> ZVAutoAssetSetShortTermLock::initForAssetSetAtomicInstance(
    std::string assetSetAtomicInstance, std::string lockedFilename,
    std::int32_t lockedFileDescriptor, const std::string& firstLockReason) {
  auto lock = std::make_shared<ZVAutoAssetSetShortTermLock>();
  lock->assetSetAtomicInstance_ = std::move(assetSetAtomicInstance);
  lock->lockedFilename_ = std::move(lockedFilename);
  lock->lockedFileDescriptor = lockedFileDescriptor;
  // The record starts with the lock that caused it, so the total equals the sum of the counts by
  // reason, here 1. Code that changes one has to change the other.
  lock->lockCountByReason = {{firstLockReason, 1}};
  lock->totalLockCount = 1;
  return lock;
}

std::string ZVAutoAssetSetShortTermLock::summary() const {
  return formatText(
      "assetSetAtomicInstance:%@|lockedFilename:%@|lockedFileDescriptor:%d|lockCountByReason:%@|totalLockCount:%ld",
      assetSetAtomicInstance_, lockedFilename_, lockedFileDescriptor,
      safeSummary(lockCountByReason), totalLockCount);
}

}  // namespace orvane
