#pragma once

#include <cstdint>
#include <string>

#include "orvane/export.h"
#include "orvane/platform/object/value.h"

namespace orvane {

/// The short-term locks that this process holds on one atomic instance. The record only names its
/// descriptor and never closes it. One thread at a time may change it.
class ORVANE_EXPORT ZVAutoAssetSetShortTermLock final : public Object {
 public:
  /// The descriptor that holds the shared lock; -1 once it is closed.
  std::int32_t lockedFileDescriptor = -1;
  /// For each lock reason, the number of its locks that have not been ended.
  Dictionary lockCountByReason;
  std::int64_t totalLockCount = 0;

  /// The record of one lock.
  static Ref<ZVAutoAssetSetShortTermLock> initForAssetSetAtomicInstance(
      std::string assetSetAtomicInstance, std::string lockedFilename,
      std::int32_t lockedFileDescriptor, const std::string& firstLockReason);

  const std::string& assetSetAtomicInstance() const { return assetSetAtomicInstance_; }
  const std::string& lockedFilename() const { return lockedFilename_; }

  std::string summary() const;
  std::string description() const override { return summary(); }

 private:
  std::string assetSetAtomicInstance_;
  std::string lockedFilename_;
};

}  // namespace orvane
