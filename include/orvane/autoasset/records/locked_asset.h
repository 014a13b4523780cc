#pragma once

#include <optional>
#include <string>

#include "orvane/autoasset/records/selector.h"
#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// What the records of a locked asset share, whether it is locked on its own or in a set. One
/// thread at a time may change it.
class ORVANE_EXPORT LockedAsset : public Archivable {
 public:
  bool inhibitedFromEmergencyRemoval = false;
  /// The service's bookkeeping, under keys of its choice. Only a decoded record may lack it.
  std::optional<Dictionary> lockReasons = Dictionary();

  /// With the version that is locked.
  const Ref<ZVAutoAssetSelector>& fullAssetSelector() const { return fullAssetSelector_; }
  const std::optional<Url>& localContentURL() const { return localContentURL_; }
  /// Not archived.
  const std::optional<Dictionary>& assetAttributes() const { return assetAttributes_; }

  std::string summary() const;

 protected:
  void setContent(Ref<ZVAutoAssetSelector> selector, std::optional<Url> localContentURL,
                  std::optional<Dictionary> assetAttributes);

  /// `trackerClass` is the class of lock tracker that `lockReasons` may hold.
  void codeWithTrackers(Coder& coder, const Class& trackerClass);

 private:
  Ref<ZVAutoAssetSelector> fullAssetSelector_;
  std::optional<Url> localContentURL_;
  std::optional<Dictionary> assetAttributes_;
};

}  // namespace orvane
