#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "orvane/export.h"
#include "orvane/platform/log/log.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// What a staging download achieved, by stage group or as a whole. Immutable.
class ORVANE_EXPORT ZVAutoAssetInfoStaged final : public Record<ZVAutoAssetInfoStaged> {
 public:
  /// The dictionaries map stage groups to numbers.
  static Ref<ZVAutoAssetInfoStaged> initWithTotalStagedBytes(
      std::int64_t bytes, std::uint64_t assets,
      std::optional<Dictionary> byGroupBytes = std::nullopt,
      std::optional<Dictionary> byGroupAssets = std::nullopt);
  static Ref<ZVAutoAssetInfoStaged> initWithByGroupTotalStagedBytes(
      std::optional<Dictionary> byGroupBytes, std::optional<Dictionary> byGroupAssets);

  std::int64_t totalStagedBytes() const { return totalStagedBytes_; }
  std::uint64_t assetsSuccessfullyStaged() const { return assetsSuccessfullyStaged_; }
  const std::optional<Dictionary>& byGroupTotalStagedBytes() const {
    return byGroupTotalStagedBytes_;
  }
  const std::optional<Dictionary>& byGroupAssetsSuccessfullyStaged() const {
    return byGroupAssetsSuccessfullyStaged_;
  }

  /// By group when there are bytes by group, else the totals.
  std::string summary() const;

  /// As ZVAutoAssetInfoStaging::fullDescription().
  void fullDescription(const OptionalString& messageName, const Log* logger = nullptr) const;

 private:
  void code(Coder& coder) override;

  std::int64_t totalStagedBytes_ = 0;
  std::uint64_t assetsSuccessfullyStaged_ = 0;
  std::optional<Dictionary> byGroupTotalStagedBytes_;
  std::optional<Dictionary> byGroupAssetsSuccessfullyStaged_;
};

}  // namespace orvane
