#pragma once

#include <cstdint>
#include <string>

#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// As a count of locks to end: all of them.
inline constexpr std::int64_t ZV_END_ATOMIC_LOCKS_COUNT_ALL = -1;

/// The "setEnd" payload: which of a client's locks to end. Immutable.
class ORVANE_EXPORT ZVAutoAssetSetInfoEnd final : public Record<ZVAutoAssetSetInfoEnd> {
 public:
  static Ref<ZVAutoAssetSetInfoEnd> initWithLockReason(OptionalString endLockReason,
                                                       std::int64_t endLockCount);

  /// None, together with ZV_END_ATOMIC_LOCKS_COUNT_ALL, means every reason.
  const OptionalString& endLockReason() const { return endLockReason_; }
  std::int64_t endLockCount() const { return endLockCount_; }

  std::string summary() const;

 private:
  void code(Coder& coder) override;

  OptionalString endLockReason_;
  std::int64_t endLockCount_ = 0;
};

}  // namespace orvane
