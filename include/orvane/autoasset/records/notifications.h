#pragma once

#include <string>

#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// One flag for each event that the service can announce about a piece of content. One thread at a
/// time may change it.
class ORVANE_EXPORT ZVAutoAssetNotifications final : public Record<ZVAutoAssetNotifications> {
 public:
  bool newerVersionDiscovered = false;
  bool checkForNewerFailure = false;
  bool contentAvailableForUse = false;
  bool contentVersionRevoked = false;
  bool lockUsageCheck = false;
  bool filesystemSpaceCritical = false;
  bool assetPurged = false;
  bool downloadPending = false;
  bool downloadProgress = false;
  bool downloadAbandoned = false;

  static Ref<ZVAutoAssetNotifications> init();

  /// The name under which to register for a notification about a whole asset type.
  static std::string notifyRegistrationName(const OptionalString& notificationName,
                                            const OptionalString& assetType);
  /// The same for one piece of content.
  static std::string notifyRegistrationName(const OptionalString& notificationName,
                                            const OptionalString& assetType,
                                            const OptionalString& assetSpecifier);

  Ref<ZVAutoAssetNotifications> copy() const;

  std::string summary() const;
  Dictionary newSummaryDictionary() const;

 private:
  void code(Coder& coder) override;
};

}  // namespace orvane
