#pragma once

#include <cstdint>
#include <string>

#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// Which locks a request ends. Immutable.
class ORVANE_EXPORT ZVAutoAssetInfoEnd final : public Record<ZVAutoAssetInfoEnd> {
 public:
  static Ref<ZVAutoAssetInfoEnd> initWithLockReason(OptionalString lockReason,
                                                    std::int64_t endingLockCount);

  /// None stands for every reason.
  const OptionalString& endLockReason() const { return endLockReason_; }
  /// -1 stands for all locks.
  std::int64_t endLockCount() const { return endLockCount_; }

  std::string summary() const;

 private:
  void code(Coder& coder) override;

  OptionalString endLockReason_;
  std::int64_t endLockCount_ = 0;
};

}  // namespace orvane
