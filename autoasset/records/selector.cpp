#include "orvane/autoasset/records/selector.h"

#include <utility>

#include "orvane/platform/object/format.h"
#include "platform/object/text.h"

namespace orvane {

Ref<ZVAutoAssetSelector> ZVAutoAssetSelector::initForAssetType(OptionalString assetType,
                                                               OptionalString assetSpecifier,
                                                               OptionalString assetVersion,
                                                               std::optional<Data> decryptionKey) {
  auto selector = std::make_shared<ZVAutoAssetSelector>();
  selector->assetType_ = std::move(assetType);
  selector->assetSpecifier_ = std::move(assetSpecifier);
  selector->assetVersion = std::move(assetVersion);
  selector->downloadDecryptionKey_ = std::move(decryptionKey);
  return selector;
}

Ref<ZVAutoAssetSelector> ZVAutoAssetSelector::initForAssetType(OptionalString assetType,
                                                               OptionalString assetSpecifier,
                                                               Data decryptionKey) {
  return initForAssetType(std::move(assetType), std::move(assetSpecifier), std::nullopt,
                          std::move(decryptionKey));
}

Ref<ZVAutoAssetSelector> ZVAutoAssetSelector::initForSetAtomicInstanceUUID(OptionalString uuid) {
  auto selector = std::make_shared<ZVAutoAssetSelector>();
  selector->setAtomicInstanceUUID = std::move(uuid);
  return selector;
}

void ZVAutoAssetSelector::assignAssetVersion(OptionalString version) {
  assetVersion = std::move(version);
}

Ref<ZVAutoAssetSelector> ZVAutoAssetSelector::copy() const {
  return initForAssetType(assetType_, assetSpecifier_, assetVersion, downloadDecryptionKey_);
}

Ref<ZVAutoAssetSelector> ZVAutoAssetSelector::copyClearingWriteOnlyFields() const {
  return initForAssetType(assetType_, assetSpecifier_, assetVersion);
}

bool ZVAutoAssetSelector::isEqual(const Ref<ZVAutoAssetSelector>& other) const {
  if (other.get() == this) {
    return true;
  }
  return other && assetType_ && assetSpecifier_ && assetType_ == other->assetType_ &&
         assetSpecifier_ == other->assetSpecifier_ && assetVersion == other->assetVersion &&
         setAtomicInstanceUUID == other->setAtomicInstanceUUID &&
         downloadDecryptionKey_.has_value() == other->downloadDecryptionKey_.has_value();
}

std::string ZVAutoAssetSelector::persistedEntryID() const {
  if (assetVersion) {
    return formatText("%@_%@_%@", assetType_, assetSpecifier_,
                      replacingCharacters(*assetVersion, ",", "_"));
  }
  if (assetSpecifier_) {
    return formatText("%@_%@", assetType_, assetSpecifier_);
  }
  if (setAtomicInstanceUUID) {
    return formatText("%@_SET_ATOMIC_INSTANCE", setAtomicInstanceUUID);
  }
  return formatText("%@_ENTIRE_ASSET_TYPE", assetType_);
}

OptionalString ZVAutoAssetSelector::shortName() const {
  if (assetVersion) {
    return formatText("%@(%@)", assetSpecifier_, assetVersion);
  }
  if (assetSpecifier_) {
    return assetSpecifier_;
  }
  return setAtomicInstanceUUID ? setAtomicInstanceUUID : assetType_;
}

std::string ZVAutoAssetSelector::summary() const {
  if (!assetVersion && !assetSpecifier_ && setAtomicInstanceUUID) {
    return formatText("setAtomicInstanceUUID:%@", setAtomicInstanceUUID);
  }
  return formatText("type:%@|specifier:%@%@%@", assetType_, assetSpecifier_,
                    assetVersion ? formatText("|version:%@", assetVersion) : "(any version)",
                    downloadDecryptionKey_ ? "|decryption:Y" : "");
}

Dictionary ZVAutoAssetSelector::newSummaryDictionary() const {
  return {
      {"setAtomicInstanceUUID", setAtomicInstanceUUID},
      {"assetType", assetType_},
      {"assetSpecifier", assetSpecifier_},
      {"assetVersion", assetVersion.value_or("ANY-VERSION")},
      {"downloadDecryptionKey", yesOrNo(downloadDecryptionKey_.has_value())},
  };
}

void ZVAutoAssetSelector::code(Coder& coder) {
  coder.field("setAtomicInstanceUUID", setAtomicInstanceUUID);
  coder.field("assetType", assetType_);
  coder.field("assetSpecifier", assetSpecifier_);
  coder.field("assetVersion", assetVersion);
  coder.field("downloadDecryptionKey", downloadDecryptionKey_);
}

}  // namespace orvane
