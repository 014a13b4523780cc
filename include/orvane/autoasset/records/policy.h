#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// How a client means to use the content of one request. Only the service interprets it. One thread
/// at a time may change it.
class ORVANE_EXPORT ZVAutoAssetPolicy final : public Record<ZVAutoAssetPolicy> {
 public:
  bool userInitiated = false;
  std::int64_t waitForNewestSecs = -1;
  bool interestAcrossTermination = false;
  bool lockAcrossTermination = false;
  bool lockAcrossReboot = false;
  bool lockAcrossOTAUpdate = false;
  bool lockInhibitsEmergencyRemoval = false;
  std::int64_t unlockAfterUsageSecs = 0;
  std::int64_t preventGarbageCollectionSecs = 0;
  std::optional<Dictionary> additionalPolicyControl;

  static Ref<ZVAutoAssetPolicy> init();

  std::string summary() const;
  /// The summary, followed by the additional control.
  std::string description() const override;
  Dictionary newSummaryDictionary() const;

 private:
  void code(Coder& coder) override;
};

}  // namespace orvane
