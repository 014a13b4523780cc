/*
 * Holds the reason and the count for ending set locks, and shows or codes them. The count may be a
 * special value that means all locks, which summary spells out as ALL while code passes the number
 * itself.
 */
#include "orvane/autoasset/sets/info_end.h"

#include <utility>

#include "orvane/platform/object/format.h"

namespace orvane {

Ref<ZVAutoAssetSetInfoEnd> ZVAutoAssetSetInfoEnd::initWithLockReason(OptionalString endLockReason,
                                                                     std::int64_t endLockCount) {
  auto end = std::make_shared<ZVAutoAssetSetInfoEnd>();
  end->endLockReason_ = std::move(endLockReason);
  end->endLockCount_ = endLockCount;
  return end;
}

std::string ZVAutoAssetSetInfoEnd::summary() const {
  // Both branches are wrapped in Value because a conditional expression needs one common type for
  // the text and the number.
  return formatText(
      "endLockReason:%@|endLockCount:%@", endLockReason_,
      endLockCount_ == ZV_END_ATOMIC_LOCKS_COUNT_ALL ? Value("ALL") : Value(endLockCount_));
}

void ZVAutoAssetSetInfoEnd::code(Coder& coder) {
  coder.field("endLockReason", endLockReason_);
  coder.field("endLockCount", endLockCount_);
}

}  // namespace orvane
