#pragma once

#include <string>

#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// Who holds content, and why. One thread at a time may change it.
class ORVANE_EXPORT ZVAutoAssetLockReason final : public Record<ZVAutoAssetLockReason> {
 public:
  OptionalString autoAssetClientName;
  OptionalString lockReason;

  static Ref<ZVAutoAssetLockReason> initForClientName(OptionalString clientName,
                                                      OptionalString lockReason);

  Ref<ZVAutoAssetLockReason> copy() const;

  std::string summary() const;
  Dictionary newSummaryDictionary() const;

 private:
  void code(Coder& coder) override;
};

}  // namespace orvane
