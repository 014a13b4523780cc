/*
 * Holds the direct encoding of an asset request to the bytes that the general encoder gives for
 * the equivalent dictionary. One test varies the strings and their lengths, the other covers text
 * that cannot be encoded and stamps without a value.
 */
#include "catalogue/channel/asset_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/channel/send.h"
#include "platform/archive/encoder.h"

namespace orvane {
namespace {

// Supplies the reference bytes, by way of the general encoder.
std::vector<std::uint8_t> encoded(const Value& value) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(appendEncoded(bytes, value));
  return bytes;
}

TEST(AssetRequest, IsEncodedAsTheDictionaryWithItsStampsWouldBe) {
  const std::string longId(200, 'f');
  // The lengths lie on both sides of 255 and 65535, where a length outgrows one and two bytes. The
  // last case has an empty purpose, which must not be mistaken for an absent one.
  const struct {
    OptionalString assetType, assetId, purpose;
  } cases[] = {
      {"com.torvex.Orvane.test", "0123456789abcdef0123456789abcdef", std::nullopt},
      {"com.torvex.Orvane.test", longId, "purpose"},
      {std::string(300, 't'), longId, std::string(70000, 'p')},
      {std::nullopt, "id", std::nullopt},
      {std::nullopt, std::nullopt, ""},
  };
  for (const auto& [assetType, assetId, purpose] : cases) {
    const Value clientName = "client";
    const Value connectionId = "0B0C56D4-5B36-43B5-8E0E-C98B9F5E1B6A";
    const Stamps stamps{{"clientName", clientName}, {"connectionIdentifier", connectionId}};
    const AssetRequest request(ZV_REFRESH_ASSET_STATE, assetType, assetId, purpose);

    Dictionary expected = makeAssetRequest(ZV_REFRESH_ASSET_STATE, assetType, assetId, purpose);
    EXPECT_EQ(request.dictionary(), expected);
    // The stamps join the dictionary only after the comparison above, because dictionary() does
    // not include them.
    expected.set("clientName", clientName);
    expected.set("connectionIdentifier", connectionId);
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(request.appendTo(bytes, stamps, nullptr));
    // Equal bytes also mean equal key order, so the stamps must land where the general encoder
    // would put them.
    EXPECT_EQ(bytes, encoded(expected));
  }
}

TEST(AssetRequest, AStringThatIsNotUtf8CannotBeSentAndAbsentStampsAreLeftOut) {
  std::vector<std::uint8_t> bytes;
  Ref<Error> error;
  EXPECT_FALSE(AssetRequest(ZV_CANCEL_DOWNLOAD, "type", "\xff").appendTo(bytes, {}, &error));
  EXPECT_NE(error, nullptr);
  // A failed request leaves nothing half written, and the same buffer serves the next request.
  EXPECT_TRUE(bytes.empty());

  const Stamps partial{{"clientName", Value()}, {"connectionIdentifier", "id"}};
  // The client name has no value, so it is neither counted nor written.
  EXPECT_EQ(partial.count(), 1);
  ASSERT_TRUE(AssetRequest(ZV_CANCEL_DOWNLOAD, "type", "id").appendTo(bytes, partial, nullptr));
  EXPECT_EQ(bytes, encoded(Dictionary{{"AssetId", "id"},
                                      {"AssetType", "type"},
                                      {"connectionIdentifier", "id"},
                                      {"messageAction", ZV_CANCEL_DOWNLOAD}}));
}

}  // namespace
}  // namespace orvane
