#pragma once

#include <optional>
#include <span>
#include <string>

#include "orvane/catalogue/identity/diff.h"
#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

class ZVAsset;

/// Names one asset, and carries seven hashes of its attributes by which two descriptions of it are
/// compared category by category. One thread at a time may change it.
class ORVANE_EXPORT ZVAbsoluteAssetId final : public Record<ZVAbsoluteAssetId> {
 public:
  OptionalString assetId;
  OptionalString assetType;

  /// Absent attributes have hashes too. A hash is none only when an attribute that it covers is of
  /// a kind that a property list cannot hold.
  static Ref<ZVAbsoluteAssetId> initWithAssetId(OptionalString assetId, OptionalString assetType,
                                                const std::optional<Dictionary>& attributes = {});
  /// A key that is missing or not a string gives none.
  static Ref<ZVAbsoluteAssetId> initWithPlist(const Dictionary& plist);

  const OptionalString& allAttributesHash() const { return allAttributesHash_; }
  const OptionalString& assetIdHash() const { return assetIdHash_; }
  const OptionalString& nonIdHash() const { return nonIdHash_; }
  const OptionalString& contentHash() const { return contentHash_; }
  const OptionalString& urlHash() const { return urlHash_; }
  const OptionalString& policyHash() const { return policyHash_; }
  const OptionalString& vendrelDynamicAssetIdHash() const { return vendrelDynamicAssetIdHash_; }

  /// Whether it was decoded from a source that sent no hash.
  bool hasOnlyAssetTypeAndId() const;

  /// @name Differences
  /// What is absent here counts as different, and null differs in everything.
  /// @{
  Ref<ZVAssetDiff> diffFrom(const Ref<ZVAbsoluteAssetId>& other) const;
  Ref<ZVAssetDiff> diffFromAsset(const Ref<ZVAsset>& asset) const;
  Ref<ZVAssetDiff> diffFromAssetId(const OptionalString& otherId, const OptionalString& otherType,
                                   const std::optional<Dictionary>& attributes) const;
  /// @}

  /// Compares identifier and type, not the hashes. Without one of them it equals only itself.
  bool isEqual(const Ref<ZVAbsoluteAssetId>& other) const;

  Dictionary encodeAsPlist() const;

  std::string summary() const;
  std::string description() const override;

 private:
  struct Component;
  ORVANE_HIDDEN static std::span<const Component> components();

  void code(Coder& coder) override;

  OptionalString allAttributesHash_;
  OptionalString assetIdHash_;
  OptionalString nonIdHash_;
  OptionalString contentHash_;
  OptionalString urlHash_;
  OptionalString policyHash_;
  OptionalString vendrelDynamicAssetIdHash_;
};

}  // namespace orvane
