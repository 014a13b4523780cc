#include "orvane/autoasset/sets/entry.h"

#include <utility>

#include "autoasset/records/record_text.h"
#include "orvane/platform/object/format.h"
#include "platform/object/text.h"

namespace orvane {

Ref<ZVAutoAssetSetEntry> ZVAutoAssetSetEntry::initForAssetType(OptionalString assetType,
                                                               OptionalString assetSpecifier,
                                                               OptionalString assetVersion,
                                                               std::optional<Data> decryptionKey,
                                                               bool assetLockedInhibitsRemoval) {
  auto entry = std::make_shared<ZVAutoAssetSetEntry>();
  entry->assetSelector =
      ZVAutoAssetSelector::initForAssetType(std::move(assetType), std::move(assetSpecifier),
                                            std::move(assetVersion), std::move(decryptionKey));
  entry->assetLockedInhibitsRemoval = assetLockedInhibitsRemoval;
  return entry;
}

Ref<ZVAutoAssetSetEntry> ZVAutoAssetSetEntry::initForAssetType(OptionalString assetType,
                                                               OptionalString assetSpecifier,
                                                               Data decryptionKey,
                                                               bool assetLockedInhibitsRemoval) {
  return initForAssetType(std::move(assetType), std::move(assetSpecifier), std::nullopt,
                          std::move(decryptionKey), assetLockedInhibitsRemoval);
}

Ref<ZVAutoAssetSetEntry> ZVAutoAssetSetEntry::copy() const {
  auto entry = std::make_shared<ZVAutoAssetSetEntry>(*this);
  entry->assetSelector =
      assetSelector ? assetSelector->copy() : ZVAutoAssetSelector::initForAssetType(std::nullopt);
  return entry;
}

bool ZVAutoAssetSetEntry::isEqual(const Ref<ZVAutoAssetSetEntry>& other) const {
  if (other.get() == this) {
    return true;
  }
  return other && other->assetSelector && other->assetSelector->isEqual(assetSelector) &&
         assetLockedInhibitsRemoval == other->assetLockedInhibitsRemoval;
}

std::string ZVAutoAssetSetEntry::summary() const {
  return formatText("assetSelector:%@|assetLockedInhibitsRemoval:%@", summaryOf(assetSelector),
                    yOrN(assetLockedInhibitsRemoval));
}

void ZVAutoAssetSetEntry::code(Coder& coder) {
  coder.field("assetSelector", assetSelector);
  coder.field("assetLockedInhibitsRemoval", assetLockedInhibitsRemoval);
}

}  // namespace orvane
