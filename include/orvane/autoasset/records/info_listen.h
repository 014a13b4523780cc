#pragma once

#include <string>

#include "orvane/autoasset/records/notifications.h"
#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// The notifications that a client listens for. Immutable.
class ORVANE_EXPORT ZVAutoAssetInfoListen final : public Record<ZVAutoAssetInfoListen> {
 public:
  static Ref<ZVAutoAssetInfoListen> initWithNotifications(
      Ref<ZVAutoAssetNotifications> notifications);

  const Ref<ZVAutoAssetNotifications>& activeNotifications() const { return activeNotifications_; }

  std::string summary() const;

 private:
  void code(Coder& coder) override;

  Ref<ZVAutoAssetNotifications> activeNotifications_;
};

}  // namespace orvane
