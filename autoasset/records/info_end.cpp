/*
 * Pairs the reason of a lock with the number of its locks to end, and gives both as text or to a
 * coder.
 */
#include "orvane/autoasset/records/info_end.h"

#include <utility>

#include "orvane/platform/object/format.h"

namespace orvane {

Ref<ZVAutoAssetInfoEnd> ZVAutoAssetInfoEnd::initWithLockReason(OptionalString lockReason,
                                                               std::int64_t endingLockCount) {
  auto end = std::make_shared<ZVAutoAssetInfoEnd>();
  end->endLockReason_ = std::move(lockReason);
  end->endLockCount_ = endingLockCount;
  return end;
}

// The reason "update" with a count of 2 reads "update|endCount:2".
std::string ZVAutoAssetInfoEnd::summary() const {
  return formatText("%@|endCount:%ld", endLockReason_, endLockCount_);
}

void ZVAutoAssetInfoEnd::code(Coder& coder) {
  coder.field("endLockReason", endLockReason_);
  coder.field("endLockCount", endLockCount_);
}

}  // namespace orvane
