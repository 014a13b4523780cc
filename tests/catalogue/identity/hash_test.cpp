/*
 * Checks the hashes made from an asset type and its attributes. The same attributes are hashed in
 * two ways: one gives the asset identifier, which leaves some attributes out and refuses certain
 * values, and the other covers the attributes it is given and is less strict. Fixed digests pin
 * the exact results, and the remaining tests compare hashes with each other to show which inputs
 * count as the same.
 */
#include <gtest/gtest.h>

#include <limits>

#include "catalogue/identity/attribute_hash.h"
#include "orvane/catalogue/identity/asset_id.h"
#include "tests/support/log_capture.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

constexpr const char* kType = "com.torvex.Orvane.Dictionary";

// Hashes one value under a key that counts towards the identifier. No result means that the value
// was refused.
OptionalString idOf(const Value& value) { return ZVGetAssetIdFromDict(kType, {{"Key", value}}); }

// Hashes the same dictionary in the other way; the missing set means that no attribute is filtered
// out.
OptionalString hashOf(const Value& value) {
  return getHashFromAttributesInSet(kType, Dictionary{{"Key", value}}, std::nullopt);
}

TEST(AssetIdHash, MatchesIndependentlyComputedIdentifiers) {
  // The digests are literals, so any change to how values are turned into hash input shows up
  // here. An array with a repeated entry and a dictionary with only `_DownloadSize` have no
  // identifier, yet both have a hash over all attributes.
  const struct {
    Dictionary attributes;
    OptionalString assetId;
    const char* allAttributesHash;
  } cases[] = {
      {{{"Language", "en"}},
       "1a49ab7be91cd004bdd9f03b64377e087166819a",
       "ab44ae10b58e4d46d370e49463f34cdd801bbc93"},
      {{{"Language", "en"}, {"_ContentVersion", 12}, {"_DownloadSize", 4096}},
       "39914cbd2f41ec4ab4d3da04d99136e162e1a305",
       "6a146114dc695f49132ed5eab7b2916f9961ebfd"},
      {{{"Revision", 13}, {"Beta", true}},
       "36528ae9b80a8abcf2f0e4f59b5998fc83b36f89",
       "2ac8a70df214415465c2c9f51c487558668023b7"},
      {{{"Devices", Array{"b", "a"}}, {"Limits", Dictionary{{"Low", -1}, {"High", -2}}}},
       "92beda23850700ae994cb7a5984bd04b710c281d",
       "16d0b73fde9dd283cea3ccc9b96f7a5d24969987"},
      {{{"Devices", Array{"a", "a"}}}, std::nullopt, "5008abd08350f70ff71134087902fd7c310ea1cf"},
      {{{"Posted", Date(700000000.25)}, {"Seal", Data(std::string_view("\x00\xab\x10", 3))}},
       "bb3d89b488ab903eeafbfd73c00186131081bec1",
       "a393dfa6bce08e26c6d6eb91cecc43263ae90f83"},
      {{{"Name", "café"}},
       "8f8b4107557c2c2afc26ae676d0333c93d42609f",
       "2174872706bfc9c82912b585135dc6e339d3c816"},
      {{{"Name", "a\U0001F600b"}},
       "dff86fcca6b17580d9437fa86e394fdf3f7f09c1",
       "af56b013f04b99fef80bf83f71db1a45f7baebd9"},
      {{{"Name", "a\U0001F600b" + std::string(200, 'x')}},
       "2bcd1d6167d333cc8c345477d1c46ec8ff581430",
       "fb6b23014d1adbcadc003f9eb6c04f536960349c"},
      {{{"_DownloadSize", 1}}, std::nullopt, "fb92fbdd82da6d1d63063e017c4d3cd8ab5aa024"},
  };
  for (const auto& [attributes, assetId, allAttributesHash] : cases) {
    SCOPED_TRACE(Value(attributes).oneLineDescription());
    EXPECT_EQ(ZVGetAssetIdFromDict(kType, attributes), assetId);
    EXPECT_EQ(getHashFromAttributesInSet(kType, attributes, std::nullopt), allAttributesHash);
  }
}

TEST(AssetIdHash, WorksWithSha256) {
  const Dictionary attributes{{"Language", "en"}};
  // Both calls use the same algorithm and attributes; the flag alone changes the digest.
  EXPECT_EQ(
      _OrvaneHashAssetDataOptCompatibility(kType, attributes, {DigestAlgorithm::kSha256, true}),
      "303f1a71b841d510b7803452b6b53f8f930c2c5cad4ea996aa2609ca983252a2");
  EXPECT_EQ(
      _OrvaneHashAssetDataOptCompatibility(kType, attributes, {DigestAlgorithm::kSha256, false}),
      "f413e0088caf1404203f84acbda59045e2243925d3d7daee724df5ed584753fb");
}

TEST(AssetIdHash, RealsHashAsIntegersAndSaturate) {
  using Limits = std::numeric_limits<std::int64_t>;
  // The fraction is cut off, so 12.9 hashes like 12. NaN counts as 0, and reals beyond the 64-bit
  // range are held at its ends instead of overflowing.
  EXPECT_EQ(idOf(12.9), idOf(12));
  EXPECT_EQ(idOf(std::numeric_limits<double>::quiet_NaN()), idOf(0));
  EXPECT_EQ(idOf(1e300), idOf(Limits::max()));
  EXPECT_EQ(idOf(-1e300), idOf(Limits::min()));
  // A boolean keeps its own type in the hash and does not pass for the number 1.
  EXPECT_NE(idOf(true), idOf(1));
}

TEST(AssetIdHash, OnlyTheNewModeSeesTheOrderOfAnArray) {
  EXPECT_EQ(idOf(Array{"a", "b"}), idOf(Array{"b", "a"}));
  EXPECT_NE(hashOf(Array{"a", "b"}), hashOf(Array{"b", "a"}));
}

TEST(AssetIdHash, OnlyTheNewModeTakesWhatIsEmptyOrAbsent) {
  // An empty array, an empty dictionary and an array with an absent element give no identifier,
  // but they can still be hashed the other way.
  for (const Value& value : {Value(Array()), Value(Dictionary()), Value(Array{Value()})}) {
    EXPECT_FALSE(idOf(value));
    EXPECT_TRUE(hashOf(value));
  }
  EXPECT_FALSE(ZVGetAssetIdFromDict(std::nullopt, {{"Language", "en"}}));
  // With neither a type nor attributes there is still a result: 40 zeros, the length of a usual
  // digest here.
  EXPECT_EQ(getHashFromAttributesInSet(std::nullopt, Value(), std::nullopt), std::string(40, '0'));
}

TEST(AssetIdHash, RefusesWhatAPropertyListCannotHold) {
  // One unsuitable element is enough to spoil the whole array, as the Uuid does in the last case.
  for (const Value& value : {Value(Null()), Value(Set{"a"}), Value(Array{"a", Uuid()})}) {
    EXPECT_FALSE(idOf(value));
    EXPECT_FALSE(hashOf(value));
  }
  // These bytes would encode a lone surrogate, which valid UTF-8 does not allow.
  EXPECT_FALSE(hashOf("\xed\xa0\x80"));
  // The Null under `_Own` does no harm because that attribute is left out of the identifier, so
  // the result is that of the other key alone.
  EXPECT_EQ(ZVGetAssetIdFromDict(kType, {{"Key", 1}, {"_Own", Null()}}), idOf(1));
}

TEST(AssetIdHash, ReportsEachDuplicateOfALargeArray) {
  Array array;
  // All entries differ, so this large array must be accepted. Comparing every pair would take
  // about five billion steps.
  for (int i = 0; i < 100'000; ++i) {
    array.append(i);
  }
  EXPECT_TRUE(idOf(array));

  // The second 7 lands at index 100000, and its twin is at index 7. Both places are reported.
  array.append(7);
  // Capturing starts only now, so the three records all belong to the call below: one for each of
  // the two duplicates and one for the failure.
  const test::LogCapture log;
  EXPECT_FALSE(idOf(array));
  EXPECT_EQ(log.records().size(), 3U);
  EXPECT_TRUE(log.contains("Hash duplicate found at index 7 (2 duplicates found) with entry 7"));
  EXPECT_TRUE(log.contains("at index 100000 (2 duplicates found)"));
  EXPECT_TRUE(log.contains("Failing to hash due to duplicate array entries"));
}

}  // namespace
}  // namespace orvane
