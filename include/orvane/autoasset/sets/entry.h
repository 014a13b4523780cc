#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "orvane/autoasset/records/selector.h"
#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// One asset that a client wants in a set. Nothing is validated. One thread at a time may change
/// it.
class ORVANE_EXPORT ZVAutoAssetSetEntry final : public Record<ZVAutoAssetSetEntry> {
 public:
  Ref<ZVAutoAssetSelector> assetSelector;
  /// Asks the service not to remove the asset while it is locked.
  bool assetLockedInhibitsRemoval = false;

  static Ref<ZVAutoAssetSetEntry> initForAssetType(OptionalString assetType,
                                                   OptionalString assetSpecifier,
                                                   OptionalString assetVersion = std::nullopt,
                                                   std::optional<Data> decryptionKey = std::nullopt,
                                                   bool assetLockedInhibitsRemoval = false);
  static Ref<ZVAutoAssetSetEntry> initForAssetType(OptionalString assetType,
                                                   OptionalString assetSpecifier,
                                                   Data decryptionKey,
                                                   bool assetLockedInhibitsRemoval = false);
  /// A template, so that no version turns into a boolean.
  template <std::same_as<bool> T>
  static Ref<ZVAutoAssetSetEntry> initForAssetType(OptionalString assetType,
                                                   OptionalString assetSpecifier,
                                                   T assetLockedInhibitsRemoval) {
    return initForAssetType(std::move(assetType), std::move(assetSpecifier), std::nullopt,
                            std::nullopt, assetLockedInhibitsRemoval);
  }

  /// The copy has a selector of its own.
  Ref<ZVAutoAssetSetEntry> copy() const;

  /// An entry without a selector equals nothing but itself.
  bool isEqual(const Ref<ZVAutoAssetSetEntry>& other) const;

  std::string summary() const;

 private:
  void code(Coder& coder) override;
};

/// The entries of a set. The service tells an absent list from an empty one.
using ZVAutoAssetSetEntries = std::optional<std::vector<Ref<ZVAutoAssetSetEntry>>>;

}  // namespace orvane
