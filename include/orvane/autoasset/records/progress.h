#pragma once

#include <cstdint>
#include <string>

#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// How far the download of one piece of content has come. One thread at a time may change it.
class ORVANE_EXPORT ZVAutoAssetProgress final : public Record<ZVAutoAssetProgress> {
 public:
  std::int64_t totalExpectedBytes = 0;
  std::int64_t totalWrittenBytes = 0;
  bool isStalled = false;
  double expectedTimeRemainingSecs = 0;

  static Ref<ZVAutoAssetProgress> init();

  Ref<ZVAutoAssetProgress> copy() const;

  /// A record whose remaining time is not a number equals itself, but not its copy.
  bool isEqual(const Ref<ZVAutoAssetProgress>& other) const;

  std::string summary() const;
  Dictionary newSummaryDictionary() const;

 private:
  void code(Coder& coder) override;
};

}  // namespace orvane
