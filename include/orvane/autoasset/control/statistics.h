#pragma once

#include <cstdint>
#include <string>

#include "orvane/autoasset/control/statistics_by_command.h"
#include "orvane/autoasset/control/statistics_by_size.h"
#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// The service's running counters. A nested record that is absent counts as zeros, and every sum
/// saturates. One thread at a time may change it.
class ORVANE_EXPORT ZVAutoAssetControlStatistics final
    : public Record<ZVAutoAssetControlStatistics> {
 public:
  Ref<ZVAutoAssetControlStatisticsByCommand> totalClientRequests;
  Ref<ZVAutoAssetControlStatisticsByCommand> totalClientRepliesSuccess;
  Ref<ZVAutoAssetControlStatisticsByCommand> totalClientRepliesFailure;
  Ref<ZVAutoAssetControlStatisticsByCommand> totalQueuedClientRequests;
  Ref<ZVAutoAssetControlStatisticsByCommand> totalDequeuedClientRequests;

  std::int64_t totalAutoAssetJobsStarted = 0;
  std::int64_t totalAutoJobsFinished = 0;
  std::int64_t totalStagerDetermineJobsStarted = 0;
  std::int64_t totalStagerDetermineJobsFinished = 0;
  std::int64_t totalStagerDownloadJobsStarted = 0;
  std::int64_t totalStagerDownloadJobsFinished = 0;
  std::int64_t totalResumedInFlightJobs = 0;
  std::int64_t totalSchedulerTriggeredJobs = 0;
  std::int64_t totalFailuresToStartJobs = 0;

  Ref<ZVAutoAssetControlStatisticsBySize> previouslyDownloaded;
  Ref<ZVAutoAssetControlStatisticsBySize> totalDownloaded;
  Ref<ZVAutoAssetControlStatisticsBySize> totalStaged;
  Ref<ZVAutoAssetControlStatisticsBySize> totalUnstaged;
  Ref<ZVAutoAssetControlStatisticsBySize> totalPromoted;
  Ref<ZVAutoAssetControlStatisticsBySize> totalRemoved;

  std::int64_t finishedJobSchedulerNetworkFailure = 0;
  std::int64_t finishedJobSchedulerNotNetworkRelated = 0;
  std::int64_t finishedJobClientNetworkFailure = 0;
  std::int64_t finishedJobClientNotNetworkRelated = 0;

  bool garbageCollectionPerformed = false;
  /// Whether the space was reclaimed, rather than only determined.
  bool garbageCollectionReclaimSpace = false;
  std::int64_t garbageCollectionTotalReclaimedSpace = 0;
  std::int64_t garbageCollectionReclaimedV2AssetCount = 0;
  std::int64_t garbageCollectionReclaimedV2AssetSpace = 0;
  std::int64_t garbageCollectionReclaimedUnlockedCount = 0;
  std::int64_t garbageCollectionReclaimedUnlockedSpace = 0;
  std::int64_t garbageCollectionReclaimedLockedOverridableCount = 0;
  std::int64_t garbageCollectionReclaimedLockedOverridableSpace = 0;
  std::int64_t garbageCollectionReclaimedLockedNeverRemoveCount = 0;
  std::int64_t garbageCollectionReclaimedLockedNeverRemoveSpace = 0;
  std::int64_t garbageCollectionReclaimedStagedCount = 0;
  std::int64_t garbageCollectionReclaimedStagedSpace = 0;
  std::int64_t garbageCollectionReclaimedMetadataBlockedCount = 0;
  std::int64_t garbageCollectionReclaimedMetadataBlockedSpace = 0;

  static Ref<ZVAutoAssetControlStatistics> init();
  /// Every counter starts at `value`, except those of garbage collection.
  static Ref<ZVAutoAssetControlStatistics> initWithInitialValue(std::int64_t value);

  /// As in "5GB 3MB 2KB 7 bytes". One byte alone reads "1 bytes", and a negative count
  /// "NEGATIVE -1 bytes".
  static std::string allocStringForBytes(std::int64_t bytes);

  /// The copy shares nothing with this record.
  Ref<ZVAutoAssetControlStatistics> copy() const;

  std::string summary() const;
  /// A table of category, statistic and value. It leaves out the counters of mapping and
  /// eliminating, and spells its last category "garbageColection".
  std::string description() const override;

 private:
  void code(Coder& coder) override;
};

}  // namespace orvane
