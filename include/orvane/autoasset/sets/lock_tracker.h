#pragma once

#include <string>
#include <vector>

#include "orvane/autoasset/records/lock_tally.h"
#include "orvane/autoasset/records/summary_table.h"
#include "orvane/autoasset/sets/policy.h"
#include "orvane/export.h"

namespace orvane {

/// The service's bookkeeping for one lock reason of one set.
class ORVANE_EXPORT ZVAutoAssetSetLockTracker final
    : public Record<ZVAutoAssetSetLockTracker, LockTally>,
      public SummaryTable<ZVAutoAssetSetLockTracker> {
 public:
  Ref<ZVAutoAssetSetPolicy> lockUsagePolicy;

  /// A tracker of one lock that is taken now.
  static Ref<ZVAutoAssetSetLockTracker> initForClientLockReason(
      Ref<ZVAutoAssetLockReason> reason, Ref<ZVAutoAssetSetPolicy> usagePolicy);

  /// The copy shares the reason and the policy.
  Ref<ZVAutoAssetSetLockTracker> copy() const;

  std::string summary() const;
  /// One line for each property.
  std::string description() const override;

 private:
  friend SummaryTable;

  ORVANE_HIDDEN std::vector<TableCell> tableRow() const;
  void code(Coder& coder) override;
};

}  // namespace orvane
