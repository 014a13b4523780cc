#pragma once

#include <cstdint>
#include <string>

#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// One counter for each kind of client request. One thread at a time may change it.
class ORVANE_EXPORT ZVAutoAssetControlStatisticsByCommand final
    : public Record<ZVAutoAssetControlStatisticsByCommand> {
 public:
  std::int64_t interestInContent = 0;
  std::int64_t checkForNewer = 0;
  std::int64_t determineIfAvailable = 0;
  std::int64_t currentStatus = 0;
  std::int64_t lockContent = 0;
  std::int64_t mapLockedContent = 0;
  std::int64_t continueLockUsage = 0;
  std::int64_t endLockUsage = 0;
  std::int64_t endPreviousLocks = 0;
  std::int64_t endAllPreviousLocks = 0;
  std::int64_t eliminateAllForSelector = 0;
  std::int64_t eliminateAllForAssetType = 0;
  std::int64_t eliminatePromotedNeverLockedForSelector = 0;
  std::int64_t stageDetermineAllAvailable = 0;
  std::int64_t stageDownloadAll = 0;
  std::int64_t stagePurgeAll = 0;
  std::int64_t stageEraseAll = 0;
  std::int64_t estimateEvictableBytesForSoftwareUpdate = 0;
  std::int64_t suspendForSoftwareUpdate = 0;
  std::int64_t resumeFromSoftwareUpdate = 0;
  std::int64_t suspendResumeStatusForSoftwareUpdate = 0;

  static Ref<ZVAutoAssetControlStatisticsByCommand> init();
  static Ref<ZVAutoAssetControlStatisticsByCommand> initWithInitialValue(std::int64_t value);

  Ref<ZVAutoAssetControlStatisticsByCommand> copy() const;

  /// The sum of all counters. It saturates.
  std::int64_t total() const;

  /// Raises the counter of a request, such as "ZV-AUTO:LOCK_CONTENT", if there is one. No name
  /// leads to `currentStatus`. The counter saturates.
  void incrementForClientRequestMessage(const OptionalString& messageName);

  std::string summary() const;
  /// One line for each counter.
  std::string description() const override;

 private:
  void code(Coder& coder) override;
};

}  // namespace orvane
