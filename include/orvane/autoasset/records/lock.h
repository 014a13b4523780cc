#pragma once

#include <optional>

#include "orvane/autoasset/records/locked_asset.h"
#include "orvane/export.h"

namespace orvane {

/// A locked asset as the service describes it. Its `lockReasons` hold ZVAutoAssetLockTracker
/// records.
class ORVANE_EXPORT ZVAutoAssetLock final : public Record<ZVAutoAssetLock, LockedAsset> {
 public:
  static Ref<ZVAutoAssetLock> initForSelector(Ref<ZVAutoAssetSelector> selector,
                                              std::optional<Url> localContentURL,
                                              std::optional<Dictionary> assetAttributes);

 private:
  void code(Coder& coder) override;
};

}  // namespace orvane
