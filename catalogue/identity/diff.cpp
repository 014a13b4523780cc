#include "orvane/catalogue/identity/diff.h"

#include "catalogue/identity/category.h"

namespace orvane {
namespace {

constexpr std::string_view kBitsKey = "diffBits";
constexpr std::string_view kMaskKey = "diffMask";

}  // namespace

Ref<ZVAssetDiff> ZVAssetDiff::initDifferentAssetType(const Differences& differences) {
  const auto bitIf = [](bool differs, std::uint64_t bit) { return differs ? bit : 0; };
  return initFromDiff(bitIf(differences.assetType, kZVDiffCategory_AssetType) |
                      bitIf(differences.assetId, kZVDiffCategory_AssetId) |
                      bitIf(differences.attributes, kZVDiffCategory_AnyAttribute) |
                      bitIf(differences.assetIdAttributes, kZVDiffCategory_AssetIdAttributes) |
                      bitIf(differences.dynamicAssetId, kZVDiffCategory_VendrelDynamicAssetId) |
                      bitIf(differences.nonIdAttributes, kZVDiffCategory_NonAssetIdAttributes) |
                      bitIf(differences.content, kZVDiffCategory_DownloadContent) |
                      bitIf(differences.url, kZVDiffCategory_DownloadUrl) |
                      bitIf(differences.policy, kZVDiffCategory_DownloadPolicy));
}

Ref<ZVAssetDiff> ZVAssetDiff::initFromDiff(std::uint64_t bits) {
  auto diff = std::make_shared<ZVAssetDiff>();
  diff->category_ = categoryClean(bits);
  return diff;
}

Ref<ZVAssetDiff> ZVAssetDiff::initFromInverseOfCategories(std::uint64_t bits) {
  return initFromDiff(categoryInverse(bits));
}

Ref<ZVAssetDiff> ZVAssetDiff::initWithPlist(const Dictionary& plist) {
  auto diff = std::make_shared<ZVAssetDiff>();
  diff->mask_ = plist[kMaskKey].unsignedValue();
  diff->category_ = plist[kBitsKey].unsignedValue() & diff->mask_;
  return diff;
}

Ref<ZVAssetDiff> ZVAssetDiff::requireSameAssetTypeAndAssetId() {
  return initFromInverseOfCategories(
      categoryUnion(kZVDiffCategory_AssetType, kZVDiffCategory_AssetId));
}

Ref<ZVAssetDiff> ZVAssetDiff::requireSameAssetTypeAndDownloadContent() {
  return initFromInverseOfCategories(
      categoryUnion(kZVDiffCategory_AssetType, kZVDiffCategory_DownloadContent));
}

Ref<ZVAssetDiff> ZVAssetDiff::requireSameAssetTypeAndAllAttributes() {
  return allowableDiffFromCategories(0);
}

Ref<ZVAssetDiff> ZVAssetDiff::defaultAllowedDifferences() { return allowableDiffFromCategories(0); }

Ref<ZVAssetDiff> ZVAssetDiff::allowEverythingDifferent() {
  return allowableDiffFromCategories(kZVDiffCategory_All);
}

bool ZVAssetDiff::isAnythingDifferent() const { return !isCategoryNone(category_); }

bool ZVAssetDiff::hasOnlyAllowedDifferences(const Ref<ZVAssetDiff>& allowed) const {
  return isCategoryIn(category_, allowed ? allowed->category_ : 0);
}

Dictionary ZVAssetDiff::encodeAsPlist() const { return {{kBitsKey, category_}, {kMaskKey, mask_}}; }

std::string ZVAssetDiff::summary() const { return categorySimpleName(category_); }

std::string ZVAssetDiff::description() const { return categoryAssessDiffAndMask(category_, mask_); }

void ZVAssetDiff::code(Coder& coder) {
  coder.field(kBitsKey, category_);
  coder.field(kMaskKey, mask_);
  if (coder.isDecoding()) {
    category_ &= mask_;
  }
}

}  // namespace orvane
