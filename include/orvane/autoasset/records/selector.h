#pragma once

#include <optional>
#include <string>

#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// Names the content that a request is about: a piece of content of an asset type, a whole asset
/// type, or an atomic instance of a set. Nothing is validated. Do not change one once it is shared.
class ORVANE_EXPORT ZVAutoAssetSelector final : public Record<ZVAutoAssetSelector> {
 public:
  /// The one version wanted; none means any version.
  OptionalString assetVersion;
  OptionalString setAtomicInstanceUUID;

  static Ref<ZVAutoAssetSelector> initForAssetType(
      OptionalString assetType, OptionalString assetSpecifier = std::nullopt,
      OptionalString assetVersion = std::nullopt, std::optional<Data> decryptionKey = std::nullopt);
  static Ref<ZVAutoAssetSelector> initForAssetType(OptionalString assetType,
                                                   OptionalString assetSpecifier,
                                                   Data decryptionKey);
  static Ref<ZVAutoAssetSelector> initForSetAtomicInstanceUUID(OptionalString uuid);

  const OptionalString& assetType() const { return assetType_; }
  const OptionalString& assetSpecifier() const { return assetSpecifier_; }
  /// It travels to the service, but appears in no text.
  const std::optional<Data>& downloadDecryptionKey() const { return downloadDecryptionKey_; }

  void assignAssetVersion(OptionalString version);

  /// The copy does not carry `setAtomicInstanceUUID`.
  Ref<ZVAutoAssetSelector> copy() const;
  /// A copy that lacks the decryption key as well.
  Ref<ZVAutoAssetSelector> copyClearingWriteOnlyFields() const;

  /// Of a decryption key only the presence counts, not the bytes. A selector that lacks its type or
  /// its specifier equals nothing but itself.
  bool isEqual(const Ref<ZVAutoAssetSelector>& other) const;

  /// Type, specifier and version joined by "_", or as much of them as the selector names.
  std::string persistedEntryID() const;
  /// None for a selector that names nothing.
  OptionalString shortName() const;

  std::string summary() const;
  Dictionary newSummaryDictionary() const;

 private:
  void code(Coder& coder) override;

  OptionalString assetType_;
  OptionalString assetSpecifier_;
  std::optional<Data> downloadDecryptionKey_;
};

}  // namespace orvane
