#pragma once

#include <optional>
#include <string>
#include <vector>

#include "orvane/autoasset/sets/entry.h"
#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// The entries that stand for a set while the device targets a range of OS versions. One thread at
/// a time may change it.
class ORVANE_EXPORT ZVAutoAssetSetTarget final : public Record<ZVAutoAssetSetTarget> {
 public:
  OptionalString minTargetOSVersion;
  OptionalString maxTargetOSVersion;
  ZVAutoAssetSetEntries autoAssetEntries;

  static Ref<ZVAutoAssetSetTarget> initForMinTargetOSVersion(
      OptionalString minTargetOSVersion, OptionalString maxTargetOSVersion,
      ZVAutoAssetSetEntries entriesWhenTargeting);

  /// The copy shares the entries.
  Ref<ZVAutoAssetSetTarget> copy() const;

  /// The order of the entries counts. A target that lacks a member equals nothing but itself.
  bool isEqual(const Ref<ZVAutoAssetSetTarget>& other) const;

  std::string summary() const;

 private:
  void code(Coder& coder) override;
};

/// The staging targets of a set.
using ZVAutoAssetSetTargets = std::optional<std::vector<Ref<ZVAutoAssetSetTarget>>>;

}  // namespace orvane
