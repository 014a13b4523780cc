/*
 * Checks how a selector is named, compared, archived and copied. Three ways to duplicate one keep
 * different fields: the archive keeps the instance UUID and the decryption key, copy() drops the
 * UUID, and copyClearingWriteOnlyFields() drops both.
 */
#include "orvane/autoasset/records/selector.h"

#include <gtest/gtest.h>

#include "tests/support/values.h"

namespace orvane {
namespace {

using Selector = ZVAutoAssetSelector;

Ref<Selector> fullSelector() {
  auto selector = Selector::initForAssetType("T", "S", "1,2", Data("secret"));
  selector->setAtomicInstanceUUID = "U";
  return selector;
}

TEST(Selector, TextsFollowWhatItNames) {
  // The asset type decides the naming: the full selector also has the UUID U but is named by its
  // type, and U serves where there is no type. The comma in version 1,2 becomes an underscore in
  // the entry ID.
  const struct {
    Ref<Selector> selector;
    const char* summary;
    const char* shortName;
    const char* entryID;
  } cases[] = {
      {Selector::initForAssetType("T"), "type:T|specifier:(null)(any version)", "T",
       "T_ENTIRE_ASSET_TYPE"},
      {Selector::initForAssetType("T", "S"), "type:T|specifier:S(any version)", "S", "T_S"},
      {Selector::initForAssetType("T", "S", Data("secret")),
       "type:T|specifier:S(any version)|decryption:Y", "S", "T_S"},
      {fullSelector(), "type:T|specifier:S|version:1,2|decryption:Y", "S(1,2)", "T_S_1_2"},
      {Selector::initForSetAtomicInstanceUUID("U"), "setAtomicInstanceUUID:U", "U",
       "U_SET_ATOMIC_INSTANCE"},
  };
  for (const auto& [selector, summary, shortName, entryID] : cases) {
    EXPECT_EQ(selector->description(), summary);
    EXPECT_EQ(selector->shortName(), shortName);
    EXPECT_EQ(selector->persistedEntryID(), entryID);
  }
  // The key appears as YES without its bytes, and the missing specifier gets no entry, while a
  // missing version is spelt out.
  EXPECT_EQ(
      Selector::initForAssetType("T", std::nullopt, Data("secret"))->newSummaryDictionary(),
      (Dictionary{
          {"assetType", "T"}, {"assetVersion", "ANY-VERSION"}, {"downloadDecryptionKey", "YES"}}));
}

TEST(Selector, EqualityNeedsTypeAndSpecifierAndIgnoresTheBytesOfTheKey) {
  const auto plain = Selector::initForAssetType("T", "S");
  const auto keyed = Selector::initForAssetType("T", "S", Data("a"));
  const auto wholeType = Selector::initForAssetType("T");
  EXPECT_TRUE(plain->isEqual(plain->copy()));
  EXPECT_TRUE(keyed->isEqual(Selector::initForAssetType("T", "S", Data("b"))));
  EXPECT_TRUE(wholeType->isEqual(wholeType));
  // Without a specifier, a selector equals itself but not its copy.
  EXPECT_FALSE(wholeType->isEqual(wholeType->copy()));
  // The copy lacks the UUID, which is enough to make the two unequal.
  EXPECT_FALSE(fullSelector()->isEqual(fullSelector()->copy()));
  // keyed differs from plain although two different keys compared equal above: having a key
  // counts, its bytes do not. A null selector is unequal too.
  for (const auto& other : {keyed, wholeType, Selector::initForAssetType("T", "S", "1"),
                            Selector::initForAssetType("X", "S"), Ref<Selector>()}) {
    EXPECT_FALSE(plain->isEqual(other));
  }
}

TEST(Selector, ArchiveKeepsWhatCopiesDrop) {
  const auto decoded = test::roundTrip(fullSelector());
  EXPECT_TRUE(decoded->isEqual(fullSelector()));
  EXPECT_EQ(decoded->downloadDecryptionKey(), Data("secret"));

  EXPECT_EQ(decoded->copy()->setAtomicInstanceUUID, std::nullopt);
  EXPECT_EQ(decoded->copy()->downloadDecryptionKey(), Data("secret"));
  // The expected selector has neither key nor UUID, so equality shows that both are gone.
  EXPECT_TRUE(
      decoded->copyClearingWriteOnlyFields()->isEqual(Selector::initForAssetType("T", "S", "1,2")));
}

}  // namespace
}  // namespace orvane
