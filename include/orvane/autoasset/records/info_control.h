#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// What the service is to simulate in a job.
enum ZVAutoAssetSimulateOperation : std::int64_t {
  ZVAutoAssetSimulateNone = 0,
  ZVAutoAssetSimulateSuspendCatalogRequest = 1,
  ZVAutoAssetSimulateSuspendAssetStartDownload = 2,
  ZVAutoAssetSimulateSuspendBoostRequest = 3,
  ZVAutoAssetSimulateSuspendCancelTrigger = 4,
  ZVAutoAssetSimulateFailPatchDownload = 5,
  ZVAutoAssetSimulatePostponeJobFinished = 6,
  ZVAutoAssetSimulateObserverUp = 7,
  ZVAutoAssetSimulateObserverDown = 8,
  ZVAutoAssetSimulateFailAssetDownload = 9,
};

/// The event that ends a simulation.
enum ZVAutoAssetSimulateEnd : std::int64_t {
  ZVAutoAssetSimulateEndNone = 0,
  ZVAutoAssetSimulateEndClientRequest = 1,
};

/// The parameters of a diagnostic request. Immutable.
class ORVANE_EXPORT ZVAutoAssetInfoControl final : public Record<ZVAutoAssetInfoControl> {
 public:
  /// The arguments of the full initialiser.
  struct Fields {
    /// Clear what is reported after reporting it.
    bool clearingAfter = false;
    bool forceUnlock = false;
    /// None stands for all asset types.
    std::optional<std::vector<std::string>> limitedToAssetTypes;
    OptionalString volumeToReclaim;
    std::int32_t purgewellUrgency = 0;
    /// In bytes.
    std::int64_t targetingPurgeAmount = 0;
    ZVAutoAssetSimulateOperation simulateOperation = ZVAutoAssetSimulateNone;
    ZVAutoAssetSimulateEnd simulateEnd = ZVAutoAssetSimulateEndNone;
  };

  static Ref<ZVAutoAssetInfoControl> initClearingAfter(Fields fields);
  static Ref<ZVAutoAssetInfoControl> initForcingUnlock(bool forceUnlock);
  static Ref<ZVAutoAssetInfoControl> initWithVolumeToReclaim(OptionalString volume,
                                                             std::int32_t urgency,
                                                             std::int64_t targetingPurgeAmount);
  static Ref<ZVAutoAssetInfoControl> initForSimulateOperation(
      ZVAutoAssetSimulateOperation operation, ZVAutoAssetSimulateEnd end);

  /// "UNKNOWN" for a code that is not listed.
  static std::string_view nameOfSimulateOperation(std::int64_t operation);
  /// "UNKNOWN" for a code that is not listed.
  static std::string_view nameOfSimulateEnd(std::int64_t end);

  bool clearingAfter() const { return fields_.clearingAfter; }
  bool forceUnlock() const { return fields_.forceUnlock; }
  const std::optional<std::vector<std::string>>& limitedToAssetTypes() const {
    return fields_.limitedToAssetTypes;
  }
  const OptionalString& volumeToReclaim() const { return fields_.volumeToReclaim; }
  std::int32_t purgewellUrgency() const { return fields_.purgewellUrgency; }
  std::int64_t targetingPurgeAmount() const { return fields_.targetingPurgeAmount; }
  ZVAutoAssetSimulateOperation simulateOperation() const { return fields_.simulateOperation; }
  ZVAutoAssetSimulateEnd simulateEnd() const { return fields_.simulateEnd; }

  std::string summary() const;

 private:
  void code(Coder& coder) override;

  Fields fields_;
};

}  // namespace orvane
