#pragma once

#include <optional>

#include "orvane/autoasset/records/locked_asset.h"
#include "orvane/export.h"

namespace orvane {

/// A locked asset of a set as the service describes it. Its `lockReasons` hold
/// ZVAutoAssetSetLockTracker records.
class ORVANE_EXPORT ZVAutoAssetSetLock final : public Record<ZVAutoAssetSetLock, LockedAsset> {
 public:
  static Ref<ZVAutoAssetSetLock> initForSelector(Ref<ZVAutoAssetSelector> selector,
                                                 std::optional<Url> localContentURL,
                                                 std::optional<Dictionary> assetAttributes);

 private:
  void code(Coder& coder) override;
};

}  // namespace orvane
