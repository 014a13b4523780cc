#pragma once

#include <optional>
#include <string>

#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// A client's conditions for checking and downloading a set, and for its locks. The library only
/// carries them. One thread at a time may change it.
class ORVANE_EXPORT ZVAutoAssetSetPolicy final : public Record<ZVAutoAssetSetPolicy> {
 public:
  bool userInitiated = false;
  bool lockInhibitsEmergencyRemoval = false;
  bool supportingShortTermLocks = false;
  bool allowCheckDownloadOnBattery = false;
  bool allowCheckDownloadWhenBatteryLow = false;
  bool allowCheckDownloadWhenCPUHigh = false;
  bool allowCheckDownloadOverExpensive = false;
  bool allowCheckDownloadOverCellular = false;
  bool blockCheckDownload = false;

  /// @name Neither archived nor printed
  /// These three never reach the service, and a decoded policy has them false.
  /// @{
  bool blockCheckDownloadWhenRecentUserActivity = false;
  bool preferCheckDownloadOverWiFi = false;
  bool restrictCheckDownloadToNetwork = false;
  /// @}

  /// Property-list values, URLs and null.
  std::optional<Dictionary> additionalPolicyControl;

  static Ref<ZVAutoAssetSetPolicy> init();

  std::string summary() const;
  std::string description() const override;

 private:
  void code(Coder& coder) override;
};

}  // namespace orvane
