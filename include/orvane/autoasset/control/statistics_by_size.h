#pragma once

#include <cstdint>
#include <string>

#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// Assets and their bytes, patched ones apart from whole ones. One thread at a time may change it.
class ORVANE_EXPORT ZVAutoAssetControlStatisticsBySize final
    : public Record<ZVAutoAssetControlStatisticsBySize> {
 public:
  std::int64_t patchedAssets = 0;
  std::int64_t patchedBytes = 0;
  std::int64_t fullAssets = 0;
  std::int64_t fullBytes = 0;

  static Ref<ZVAutoAssetControlStatisticsBySize> init();
  static Ref<ZVAutoAssetControlStatisticsBySize> initWithInitialValue(std::int64_t value);

  Ref<ZVAutoAssetControlStatisticsBySize> copy() const;

  std::string summary() const;
  /// One line for each counter.
  std::string description() const override;

 private:
  void code(Coder& coder) override;
};

}  // namespace orvane
