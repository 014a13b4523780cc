#pragma once

#include <string>

#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// One flag for each event that the service can announce about a set. One thread at a time may
/// change it.
class ORVANE_EXPORT ZVAutoAssetSetNotifications final : public Record<ZVAutoAssetSetNotifications> {
 public:
  bool atomicInstanceDiscovered = false;
  bool atomicInstanceAvailableForUse = false;
  bool lockUsageCheck = false;
  bool filesystemSpaceCritical = false;
  bool atomicInstancePurged = false;
  bool downloadPending = false;
  bool downloadProgress = false;
  bool downloadAbandoned = false;
  bool downloadedBecameIncomplete = false;

  static Ref<ZVAutoAssetSetNotifications> init();

  /// The name under which to register for a notification about any set.
  static std::string notifyRegistrationName(const OptionalString& notificationName);
  /// The same for one set.
  static std::string notifyRegistrationName(const OptionalString& notificationName,
                                            const OptionalString& assetSetIdentifier);

  Ref<ZVAutoAssetSetNotifications> copy() const;

  std::string summary() const;

 private:
  void code(Coder& coder) override;
};

}  // namespace orvane
