#pragma once

#include <cstdint>
#include <string>

#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// The nine ways in which two assets can differ, as the bits of a mask.
enum ZVDiffCategory : std::uint64_t {
  kZVDiffCategory_AssetType = 0x1,
  kZVDiffCategory_AssetId = 0x2,
  kZVDiffCategory_AnyAttribute = 0x4,
  kZVDiffCategory_AssetIdAttributes = 0x8,
  kZVDiffCategory_NonAssetIdAttributes = 0x10,
  kZVDiffCategory_DownloadContent = 0x20,
  kZVDiffCategory_DownloadUrl = 0x40,
  kZVDiffCategory_DownloadPolicy = 0x80,
  kZVDiffCategory_VendrelDynamicAssetId = 0x100,
  kZVDiffCategory_All = 0x1ff,
};

/// The categories in which two assets differ, or in which a found asset is allowed to differ from
/// the one asked for. Immutable.
class ORVANE_EXPORT ZVAssetDiff final : public Record<ZVAssetDiff> {
 public:
  /// One flag for each category.
  struct Differences {
    bool assetType = false;
    bool assetId = false;
    bool attributes = false;
    bool assetIdAttributes = false;
    bool dynamicAssetId = false;
    bool nonIdAttributes = false;
    bool content = false;
    bool url = false;
    bool policy = false;
  };

  static Ref<ZVAssetDiff> initDifferentAssetType(const Differences& differences);
  /// Bits outside ZVDiffCategory are dropped.
  static Ref<ZVAssetDiff> initFromDiff(std::uint64_t bits);
  static Ref<ZVAssetDiff> initFromInverseOfCategories(std::uint64_t bits);
  /// Keeps the bits that the producer's mask knows, be they more or fewer than ours.
  static Ref<ZVAssetDiff> initWithPlist(const Dictionary& plist);

  /// @name Allowed differences
  /// @{
  static Ref<ZVAssetDiff> requireSameAssetTypeAndAssetId();
  static Ref<ZVAssetDiff> requireSameAssetTypeAndDownloadContent();
  static Ref<ZVAssetDiff> requireSameAssetTypeAndAllAttributes();
  /// Allows nothing.
  static Ref<ZVAssetDiff> defaultAllowedDifferences();
  static Ref<ZVAssetDiff> allowEverythingDifferent();
  /// @}

  /// A mask of ZVDiffCategory.
  std::uint64_t category() const { return category_; }

  bool isAnythingDifferent() const;
  bool isSameAssetType() const { return isSame(kZVDiffCategory_AssetType); }
  bool isSameAssetId() const { return isSame(kZVDiffCategory_AssetId); }
  bool isSameForAllAttributes() const { return isSame(kZVDiffCategory_AnyAttribute); }
  bool isSameForNonAssetIdAttributes() const {
    return isSame(kZVDiffCategory_NonAssetIdAttributes);
  }
  bool isSameDownloadContent() const { return isSame(kZVDiffCategory_DownloadContent); }
  bool isSameDownloadUrl() const { return isSame(kZVDiffCategory_DownloadUrl); }
  bool isSameDownloadPolicy() const { return isSame(kZVDiffCategory_DownloadPolicy); }

  /// Null allows nothing.
  bool hasOnlyAllowedDifferences(const Ref<ZVAssetDiff>& allowed) const;

  Dictionary encodeAsPlist() const;

  /// One word: "all", "none", "some" or the name of the only category.
  std::string summary() const;
  std::string description() const override;

 private:
  void code(Coder& coder) override;
  bool isSame(ZVDiffCategory category) const { return (category_ & category) == 0; }

  std::uint64_t category_ = 0;
  /// The categories that the producer of this record knew.
  std::uint64_t mask_ = kZVDiffCategory_All;
};

}  // namespace orvane
