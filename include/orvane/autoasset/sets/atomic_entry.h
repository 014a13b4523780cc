#pragma once

#include <optional>
#include <string>
#include <vector>

#include "orvane/autoasset/records/selector.h"
#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// One asset of an atomic instance, as the service reports it. One thread at a time may change it.
class ORVANE_EXPORT ZVAutoAssetSetAtomicEntry final : public Record<ZVAutoAssetSetAtomicEntry> {
 public:
  bool inhibitedFromEmergencyRemoval = false;

  static Ref<ZVAutoAssetSetAtomicEntry> initWithFullAssetSelector(
      Ref<ZVAutoAssetSelector> fullAssetSelector, OptionalString assetID,
      std::optional<Url> localContentURL, std::optional<Dictionary> assetAttributes,
      bool inhibitedFromEmergencyRemoval);

  /// With type, specifier and version.
  const Ref<ZVAutoAssetSelector>& fullAssetSelector() const { return fullAssetSelector_; }
  const OptionalString& assetID() const { return assetID_; }
  /// The content may be used only while the instance is locked.
  const std::optional<Url>& localContentURL() const { return localContentURL_; }
  const std::optional<Dictionary>& assetAttributes() const { return assetAttributes_; }

  /// The copy shares the selector.
  Ref<ZVAutoAssetSetAtomicEntry> copy() const;

  std::string summary() const;

 private:
  void code(Coder& coder) override;

  Ref<ZVAutoAssetSelector> fullAssetSelector_;
  OptionalString assetID_;
  std::optional<Url> localContentURL_;
  std::optional<Dictionary> assetAttributes_;
};

/// The entries of an atomic instance.
using ZVAutoAssetSetAtomicEntries = std::optional<std::vector<Ref<ZVAutoAssetSetAtomicEntry>>>;

}  // namespace orvane
