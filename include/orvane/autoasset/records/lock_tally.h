#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvane/autoasset/records/lock_reason.h"
#include "orvane/autoasset/records/summary_table.h"
#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// What the lock trackers of assets and of sets share: the service's count of the locks taken for
/// one reason. One thread at a time may change it.
class ORVANE_EXPORT LockTally : public Archivable {
 public:
  std::int64_t activeLockCount = 1;
  /// The most locks that were active at once.
  std::int64_t maximumLockCount = 1;
  std::int64_t totalLockCount = 1;
  /// How often the use of the lock was continued.
  std::int64_t continueCount = 0;
  std::optional<Date> firstLockTimestamp;
  std::optional<Date> lastRefreshTimestamp;

  const Ref<ZVAutoAssetLockReason>& clientLockReason() const { return clientLockReason_; }

 protected:
  /// Makes this the tally of one lock that is taken now.
  void start(Ref<ZVAutoAssetLockReason> reason);

  /// @name The forms of a tracker, given what it has between the reason and the counts
  /// @{
  std::string summaryAround(const std::string& ownText) const;
  std::string descriptionAround(const std::string& ownLines) const;
  std::vector<TableCell> tableRowAround(const std::vector<TableCell>& ownCells) const;
  /// @}

  /// The width of the labels in a description.
  static constexpr std::size_t kLabelWidth = 24;

  /// @name What a tracker archives before and after its own keys
  /// @{
  void codeReason(Coder& coder);
  void codeCounts(Coder& coder);
  /// @}

 private:
  Ref<ZVAutoAssetLockReason> clientLockReason_;
};

}  // namespace orvane
