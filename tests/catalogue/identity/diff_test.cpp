/*
 * Checks how two asset identities are compared. An absolute asset identity keeps the type, the
 * identifier and several hashes over groups of attributes; comparing two of them gives a diff, a
 * set of bits that says which parts differ. The tests fix the meaning of these bits, their text
 * form, the encodings of both types, and how a diff is judged against the differences that are
 * allowed.
 */
#include "orvane/catalogue/identity/diff.h"

#include <gtest/gtest.h>

#include "orvane/catalogue/identity/absolute_asset_id.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

constexpr const char* kType = "com.torvex.Orvane.Dictionary";

Ref<ZVAbsoluteAssetId> englishId() {
  return ZVAbsoluteAssetId::initWithAssetId("id", kType, Dictionary{{"Language", "en"}});
}

TEST(AbsoluteAssetId, EachAttributeFallsInItsCategories) {
  // Every attribute change sets 0x004, for any attribute, plus the bits of the groups it belongs
  // to. 0x008 stands for attributes that shape the asset identifier and 0x010 for the others. So
  // 0x034 for `_DownloadSize` is 0x004 + 0x010 + 0x020, the last being the download content.
  const std::pair<std::vector<const char*>, std::uint64_t> cases[] = {
      {{"Language", "_ContentVersion", "_CompatibilityVersion", "_MasteredVersion"}, 0x00c},
      {{"AssetType", "Ramp"}, 0x10c},
      {{"_Other"}, 0x014},
      {{"_DownloadSize", "_Measurement", "_Measurement-SHA256", "_MeasurementAlgorithm"}, 0x034},
      {{"__BaseURL", "__RelativePath"}, 0x054},
      {{"__CanUseLocalCacheServer", "_CompressionAlgorithm", "_IsZipStreamable", "_UnarchivedSize",
        "__AssetDefaultGarbageCollectionBehavior"},
       0x094},
  };
  for (const auto& [keys, category] : cases) {
    for (const char* key : keys) {
      // For the key "Language" the list names the same key twice. The later value has to win, or
      // there would be no difference to find.
      const Dictionary changed{{"Language", "en"}, {key, "changed"}};
      EXPECT_EQ(englishId()->diffFromAssetId("id", kType, changed)->category(), category) << key;
    }
  }

  const Dictionary same{{"Language", "en"}};
  EXPECT_FALSE(englishId()->diffFromAssetId("id", kType, same)->isAnythingDifferent());
  EXPECT_EQ(englishId()->diffFromAssetId("other", kType, same)->summary(), "assetId");
  // The type enters into all the hashes, so changing it alone sets every bit but 0x002, the asset
  // identifier: 0x1ff - 0x002 = 0x1fd.
  EXPECT_EQ(englishId()->diffFromAssetId("id", "other", same)->category(), 0x1fdU);
  EXPECT_EQ(englishId()->diffFrom(nullptr)->summary(), "all");
}

TEST(AbsoluteAssetId, SurvivesBothEncodings) {
  const auto id = englishId();
  EXPECT_EQ(id->encodeAsPlist()["attributesHash"], "ab44ae10b58e4d46d370e49463f34cdd801bbc93");
  // The "(+)" shows that hashes are present; the identity without hashes in the next test lacks
  // it.
  EXPECT_EQ(id->summary(), "com.torvex.Orvane.Dictionary:id(+)");
  EXPECT_EQ(test::roundTrip(id)->diffFrom(id)->summary(), "none");
  EXPECT_EQ(ZVAbsoluteAssetId::initWithPlist(id->encodeAsPlist())->diffFrom(id)->summary(), "none");
}

TEST(AbsoluteAssetId, WithoutHashesDiffersInEveryHashButIsEqual) {
  // The `urlHash` is a number and not a string, so it is read as missing, like the hashes that are
  // not given.
  const auto bare =
      ZVAbsoluteAssetId::initWithPlist({{"assetId", "id"}, {"assetType", kType}, {"urlHash", 5}});
  EXPECT_EQ(bare->summary(), "com.torvex.Orvane.Dictionary:id");
  EXPECT_EQ(
      bare->description(),
      "(assetId=id assetType=com.torvex.Orvane.Dictionary attributesHash=(null) assetIdHash=(null) nonIdHash=(null) vendrelDynamicAssetIdHash=(null) contentHash=(null) urlHash=(null) policyHash=(null))");
  // A missing hash counts as different even from itself. Only type and identifier match, which
  // leaves 0x1ff - 0x003 = 0x1fc.
  EXPECT_EQ(bare->diffFrom(bare)->category(), 0x1fcU);
  // Equality looks at type and identifier alone, so an identity with hashes equals one without.
  EXPECT_TRUE(bare->isEqual(englishId()));
  EXPECT_FALSE(bare->isEqual(ZVAbsoluteAssetId::initWithAssetId("id", "other")));
  EXPECT_FALSE(bare->isEqual(nullptr));
  EXPECT_FALSE(ZVAbsoluteAssetId::initWithAssetId("id", kType)->hasOnlyAssetTypeAndId());
}

TEST(AssetDiff, JudgesAllowedDifferences) {
  // The diff holds what may differ, not what must agree: 0x1ff without 0x001 for the type and
  // 0x020 for the content is 0x1de.
  EXPECT_EQ(ZVAssetDiff::requireSameAssetTypeAndDownloadContent()->category(), 0x1deU);
  EXPECT_EQ(ZVAssetDiff::initDifferentAssetType({.dynamicAssetId = true, .url = true})->category(),
            0x140U);

  const auto allowed = ZVAssetDiff::requireSameAssetTypeAndAssetId();
  // 0x4 means some attribute changed, which is allowed here. 0x6 adds 0x2, a different identifier,
  // and fails. With no allowed diff given, a known difference like 0x4 is refused.
  EXPECT_TRUE(ZVAssetDiff::initFromDiff(0x4)->hasOnlyAllowedDifferences(allowed));
  EXPECT_FALSE(ZVAssetDiff::initFromDiff(0x6)->hasOnlyAllowedDifferences(allowed));
  EXPECT_FALSE(ZVAssetDiff::initFromDiff(0x4)->hasOnlyAllowedDifferences(nullptr));
  // 0x200 lies above the nine known bits and is not held against the asset.
  EXPECT_TRUE(ZVAssetDiff::initFromDiff(0x200)->hasOnlyAllowedDifferences(nullptr));
}

TEST(AssetDiff, DescribesWhatOlderAndNewerPeersSend) {
  const struct {
    std::uint64_t bits;
    std::uint64_t mask;
    const char* summary;
    const char* description;
  } cases[] = {
      {0, 0x1ff, "none", "0/1ff ()"},
      {0x23, 0x1ff, "some", "23/1ff (assetType assetId downloadContent)"},
      {0x1ff, 0x1ff, "all",
       "1ff/1ff (assetType assetId downloadContent downloadPolicy downloadUrl vendrelDynamicAssetId assetIdAttributes nonAssetIdAttributes anyAttribute)"},
      {0x340, 0xff, "downloadUrl", "40/ff (downloadUrl)(from older)"},
      {0x205, 0x3ff, "unknown517", "205/3ff (assetType anyAttribute)+(from newer)"},
      {0x200, 0x2ff, "none", "200/2ff (unknown)+(from newer, subset)"},
  };
  for (const auto& [bits, mask, summary, description] : cases) {
    const auto diff = ZVAssetDiff::initWithPlist({{"diffBits", bits}, {"diffMask", mask}});
    EXPECT_EQ(diff->summary(), summary);
    EXPECT_EQ(diff->description(), description);
    // Encoding again keeps the sender's mask, so knowledge of what the sender could not judge is
    // not lost on the way.
    EXPECT_EQ(test::roundTrip(diff)->encodeAsPlist(),
              (Dictionary{{"diffBits", bits & mask}, {"diffMask", mask}}));
  }
}

}  // namespace
}  // namespace orvane
