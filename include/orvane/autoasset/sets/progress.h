#pragma once

#include <cstdint>
#include <string>

#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// How far the download of a set has come. One thread at a time may change it.
class ORVANE_EXPORT ZVAutoAssetSetProgress final : public Record<ZVAutoAssetSetProgress> {
 public:
  std::int64_t downloadedAssetCount = 0;
  std::int64_t remainingAssetCount = 0;
  std::int64_t totalExpectedBytes = 0;
  std::int64_t totalWrittenBytes = 0;
  bool isStalled = false;
  /// It travels as a 32-bit float, so a decoded record need not equal the one that was archived.
  double expectedTimeRemainingSecs = 0;

  static Ref<ZVAutoAssetSetProgress> init();

  Ref<ZVAutoAssetSetProgress> copy() const;

  /// A record whose remaining time is not a number equals itself, but not its copy.
  bool isEqual(const Ref<ZVAutoAssetSetProgress>& other) const;

  std::string summary() const;

 private:
  void code(Coder& coder) override;
};

}  // namespace orvane
