#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orvane/autoasset/records/lock_tally.h"
#include "orvane/autoasset/records/policy.h"
#include "orvane/autoasset/records/summary_table.h"
#include "orvane/export.h"

namespace orvane {

/// The service's bookkeeping for one lock reason of one piece of content.
class ORVANE_EXPORT ZVAutoAssetLockTracker final : public Record<ZVAutoAssetLockTracker, LockTally>,
                                                   public SummaryTable<ZVAutoAssetLockTracker> {
 public:
  OptionalString clientProcessName;
  std::int64_t clientProcessID = 0;
  Ref<ZVAutoAssetPolicy> lockUsagePolicy;

  /// A tracker of one lock that is taken now.
  static Ref<ZVAutoAssetLockTracker> initForClientLockReason(Ref<ZVAutoAssetLockReason> reason,
                                                             OptionalString processName,
                                                             std::int64_t processID,
                                                             Ref<ZVAutoAssetPolicy> usagePolicy);
  static Ref<ZVAutoAssetLockTracker> initForClientLockReason(Ref<ZVAutoAssetLockReason> reason,
                                                             Ref<ZVAutoAssetPolicy> usagePolicy);

  /// The copy shares the reason and the policy.
  Ref<ZVAutoAssetLockTracker> copy() const;

  std::string summary() const;
  /// One line for each property.
  std::string description() const override;
  /// Its dates are in the local time zone.
  Dictionary newSummaryDictionary() const;

 private:
  friend SummaryTable;

  ORVANE_HIDDEN std::vector<TableCell> tableRow() const;
  void code(Coder& coder) override;
};

}  // namespace orvane
