#pragma once

#include <optional>
#include <string>

#include "orvane/autoasset/records/selector.h"
#include "orvane/autoasset/records/status.h"
#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// The service's answer about one asset. Immutable.
class ORVANE_EXPORT ZVAutoAssetInfoFound final : public Record<ZVAutoAssetInfoFound> {
 public:
  static Ref<ZVAutoAssetInfoFound> initForSelector(Ref<ZVAutoAssetSelector> selector,
                                                   std::optional<Url> localContentURL,
                                                   std::optional<Dictionary> assetAttributes,
                                                   Ref<ZVAutoAssetStatus> status);

  /// With the version that was found.
  const Ref<ZVAutoAssetSelector>& fullAssetSelector() const { return fullAssetSelector_; }
  /// None when no content is available.
  const std::optional<Url>& localContentURL() const { return localContentURL_; }
  /// Unlike the attributes of a status, decoded ones may hold sets but no URLs.
  const std::optional<Dictionary>& assetAttributes() const { return assetAttributes_; }
  const Ref<ZVAutoAssetStatus>& currentStatus() const { return currentStatus_; }

  std::string summary() const;
  /// The summary, followed by the attributes.
  std::string description() const override;

 private:
  void code(Coder& coder) override;

  Ref<ZVAutoAssetSelector> fullAssetSelector_;
  std::optional<Url> localContentURL_;
  std::optional<Dictionary> assetAttributes_;
  Ref<ZVAutoAssetStatus> currentStatus_;
};

}  // namespace orvane
