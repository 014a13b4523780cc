#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "orvane/catalogue/identity/diff.h"

namespace orvane {

/// One category and its name.
struct DiffCategoryBase {
  ZVDiffCategory bit;
  std::string_view name;
};

/// In the order in which they are named.
inline constexpr DiffCategoryBase kZVDiffCategory_Bases[] = {
    {kZVDiffCategory_AssetType, "assetType"},
    {kZVDiffCategory_AssetId, "assetId"},
    {kZVDiffCategory_DownloadContent, "downloadContent"},
    {kZVDiffCategory_DownloadPolicy, "downloadPolicy"},
    {kZVDiffCategory_DownloadUrl, "downloadUrl"},
    {kZVDiffCategory_VendrelDynamicAssetId, "vendrelDynamicAssetId"},
    {kZVDiffCategory_AssetIdAttributes, "assetIdAttributes"},
    {kZVDiffCategory_NonAssetIdAttributes, "nonAssetIdAttributes"},
    {kZVDiffCategory_AnyAttribute, "anyAttribute"},
};
inline constexpr std::size_t kZVDiffCategory_BaseCount = std::size(kZVDiffCategory_Bases);
static_assert(kZVDiffCategory_All == (1U << kZVDiffCategory_BaseCount) - 1);

/// @name Arithmetic on masks
/// Bits above the nine categories, which a newer peer may send, do not count.
/// @{
constexpr std::uint64_t categoryClean(std::uint64_t bits) { return bits & kZVDiffCategory_All; }
constexpr std::uint64_t categoryInverse(std::uint64_t bits) { return categoryClean(~bits); }
constexpr std::uint64_t categoryUnion(std::uint64_t left, std::uint64_t right) {
  return categoryClean(left | right);
}
constexpr std::uint64_t categoryIntersection(std::uint64_t left, std::uint64_t right) {
  return categoryClean(left & right);
}
constexpr bool isCategoryNone(std::uint64_t bits) { return categoryClean(bits) == 0; }
constexpr bool isCategoryIn(std::uint64_t part, std::uint64_t whole) {
  return isCategoryNone(categoryIntersection(part, categoryInverse(whole)));
}
/// @}

/// "all", "none", the name of the only category, "some", or "unknown" with the number.
std::string categorySimpleName(std::uint64_t bits);

/// "(assetType assetId)"
std::string categoryCompoundName(std::uint64_t bits);

/// "3/1ff (assetType assetId)", with a note when `mask` comes from an older or a newer peer.
std::string categoryAssessDiffAndMask(std::uint64_t bits, std::uint64_t mask);

inline Ref<ZVAssetDiff> allowableDiffFromCategories(std::uint64_t bits) {
  return ZVAssetDiff::initFromDiff(bits);
}

}  // namespace orvane
