#pragma once

#include <string>

#include "orvane/autoasset/sets/status.h"
#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// The "setFound" payload of a reply: the status of the set it is about. Immutable.
class ORVANE_EXPORT ZVAutoAssetSetInfoFound final : public Record<ZVAutoAssetSetInfoFound> {
 public:
  static Ref<ZVAutoAssetSetInfoFound> initForAssetSetIdentifier(
      OptionalString assetSetIdentifier, Ref<ZVAutoAssetSetStatus> currentSetStatus);

  const OptionalString& assetSetIdentifier() const { return assetSetIdentifier_; }
  const Ref<ZVAutoAssetSetStatus>& currentSetStatus() const { return currentSetStatus_; }

  std::string summary() const;
  std::string description() const override;

 private:
  void code(Coder& coder) override;

  OptionalString assetSetIdentifier_;
  Ref<ZVAutoAssetSetStatus> currentSetStatus_;
};

}  // namespace orvane
