#include "orvane/catalogue/assets/asset.h"

#include "platform/system/root.h"
#include "tests/catalogue/assets/fixture.h"

namespace orvane {
namespace {

using test::assetRequest;
using test::kAssetId;
using test::kAssetType;
using test::makeAsset;

using AssetTest = test::CatalogueTest;

TEST(Asset, PredicatesFollowTheState) {
  // Local, preinstalled, purgeable, in the catalogue, downloadable.
  const char* const expected[] = {"-----", "---CD", "L-PC-", "L-P--",
                                  "--PCD", "LI---", "LIP--", "-----"};
  for (int state = 0; state < std::ssize(expected); ++state) {
    const auto asset = makeAsset(state);
    const std::string actual{asset->wasLocal() ? 'L' : '-', asset->wasPreinstalled() ? 'I' : '-',
                             asset->wasPurgeable() ? 'P' : '-', asset->wasInCatalog() ? 'C' : '-',
                             asset->wasDownloadable() ? 'D' : '-'};
    EXPECT_EQ(actual, expected[state]) << state;
  }
}

TEST(Asset, IsKnownByItsIdentifierAlone) {
  const auto asset = makeAsset(ZVInstalled, {{"AssetPurpose", "Beta"}}, "id");
  const auto twin = makeAsset(ZVNotPresent, {}, "id", "other");
  EXPECT_TRUE(asset->isEqual(twin));
  EXPECT_EQ(asset->hash(), twin->hash());
  EXPECT_FALSE(asset->isEqual(makeAsset(ZVInstalled)));
  EXPECT_FALSE(asset->isEqual(nullptr));
  EXPECT_EQ(asset->description(), "assetType: \"com.torvex.Orvane.Fonts\"; assetId: id State: 2");
  EXPECT_EQ(asset->absoluteAssetId()->diffFromAsset(asset)->summary(), "none");
  EXPECT_EQ(asset->absoluteAssetId()->diffFromAsset(nullptr)->summary(), "all");

  const auto blank =
      ZVAsset::initWithAttributes({{"AssetProperties", 1}, {"AssetAddedProperties", "text"}});
  EXPECT_FALSE(blank->isEqual(blank));
  EXPECT_FALSE(blank->assetProperty("Language").isPresent());
  EXPECT_EQ(blank->description(), "assetType: \"(null)\"; assetId: (null) State: 0");
}

TEST(Asset, DerivesItsServerUrl) {
  const auto urlFor = [](const Value& base, const Value& path) {
    return makeAsset(ZVNotPresent, {{"__BaseURL", base}, {"__RelativePath", path}})
        ->assetServerUrl();
  };
  EXPECT_EQ(urlFor("https://host/a/", "b/c.zip"), Url::parse("https://host/a/b/c.zip"));
  EXPECT_FALSE(urlFor("https://host/a/", Value()));
  EXPECT_FALSE(urlFor(Value(), "c.zip"));
  EXPECT_FALSE(urlFor("not a url", "c.zip"));
}

TEST_F(AssetTest, PathsOfARequiredAssetNeedNoDaemon) {
  const auto asset = makeAsset(ZVRequiredByOs, {{"AssetPurpose", "Beta"}}, "X");
  EXPECT_EQ(
      asset->getLocalFilePath(),
      rootedPath(
          "/System/Library/DavodiD2/PreinstalledDavodiD2/RequiredByOs/com_torvex_Orvane_Fonts/X.asset/AssetData"));
  EXPECT_EQ(asset->getBaseAssetRepositoryPath(),
            rootedPath("/System/Library/DavodiD2/com_torvex_Orvane_Fonts"));

  EXPECT_FALSE(makeAsset(ZVRequiredByOs, {}, "../../X")->getLocalUrl());
  EXPECT_FALSE(makeAsset(ZVRequiredByOs, {}, "X", "a/b")->getBaseAssetRepositoryPath());
  EXPECT_EQ(service.requestCount(), 0U);
}

TEST_F(AssetTest, OtherPathsComeFromTheDaemon) {
  const auto asset = makeAsset(ZVInstalledWithOs, {{"AssetPurpose", "Beta"}});
  answerWith({{"localAssetPath", "/assets/my fonts"}});
  EXPECT_EQ(asset->getLocalUrl(), Url::parse("file:///assets/my%20fonts/"));
  EXPECT_EQ(sent()["messageAction"], 7);
  EXPECT_EQ(sent(),
            assetRequest(21, {{"localAssetPath", "true"}, {"assetState", 6}, {"Purpose", "Beta"}}));

  asset->logAsset();
  EXPECT_TRUE(log.contains("purpose: purpose_Beta"));
  EXPECT_TRUE(log.contains("The asset is installed at: file:///assets/my%20fonts/"));

  for (const Value& path : {Value(), Value(""), Value(5)}) {
    answerWith({{"localAssetPath", path}});
    EXPECT_FALSE(asset->getLocalUrl());
  }
}

TEST_F(AssetTest, RefreshesItsStateOnlyWhenTheDaemonCanTell) {
  const auto asset = makeAsset(ZVNotPresent, {{"AssetPurpose", "Beta"}});

  answerWith({{"Result", 2}, {"StateResult", 2}});
  EXPECT_FALSE(asset->refreshState());
  EXPECT_EQ(sent(), assetRequest(8, {{"Purpose", "Beta"}}));
  EXPECT_TRUE(log.contains("State refresh failure server side: 2 (ZVOperationFailed)"));

  answerWith({{"StateResult", 0}});
  EXPECT_FALSE(asset->refreshState());
  EXPECT_EQ(sent(), assetRequest(8, {{"Purpose", "Beta"}}));
  EXPECT_TRUE(log.contains("leaving state the same 1 (ZVNotPresent)."));

  answerWith({{"StateResult", 2}});
  EXPECT_TRUE(asset->refreshState());
  EXPECT_EQ(sent(), assetRequest(8, {{"Purpose", "Beta"}}));
  EXPECT_EQ(asset->state(), ZVInstalled);
  EXPECT_TRUE(log.contains("Old state: 1 (ZVNotPresent) --> new state: 2 (ZVInstalled)"));

  // A purpose that is not a string is left out.
  EXPECT_TRUE(makeAsset(ZVNotPresent, {{"AssetPurpose", 5}})->refreshState());
  EXPECT_EQ(sent(), assetRequest(8));
}

TEST_F(AssetTest, LoadsByAbsoluteIdentifier) {
  const auto wanted = makeAsset(ZVNotPresent, {{"_DownloadSize", 1}})->absoluteAssetId();
  answerWith(test::catalogReply(14, {test::assetDictionary(2, {{"_DownloadSize", 2}}),
                                     test::assetDictionary(1, {}, "second")}));
  const auto found =
      ZVAsset::loadSync(wanted, ZVAssetDiff::requireSameAssetTypeAndAssetId(), "Beta");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->assetProperty("_DownloadSize"), 2);
  EXPECT_TRUE(log.contains(
      "(actual differences were 34/1ff (downloadContent nonAssetIdAttributes anyAttribute))"));

  Dictionary expected{{"messageAction", 27}, {"AssetType", kAssetType}, {"Purpose", "Beta"}};
  expected = test::withObject(expected, "loadAssetId", wanted->encodeAsPlist());
  expected = test::withObject(expected, "allowedDifferences",
                              Dictionary{{"diffBits", 0x1fc}, {"diffMask", 0x1ff}});
  EXPECT_EQ(sent(), expected);

  ZVAsset::loadSync(wanted);
  EXPECT_EQ(test::unpacked(sent()["allowedDifferences"])["diffBits"], 0);
}

TEST_F(AssetTest, ALoadSetsTheErrorOnlyForItsOwnFailures) {
  const auto wanted = ZVAbsoluteAssetId::initWithAssetId(kAssetId, kAssetType);
  Ref<Error> error;
  const std::pair<Dictionary, const char*> replies[] = {
      {{{"Result", 2}}, "load rawData is null skipping"},
      {{{"xmlData", Data("\xff")}}, "load allData is null skipping"},
      {{{"xmlData", test::blob("text")}}, "load allData is not a dictionary"},
      {{{"xmlData", test::blob(Dictionary())}}, "attributes is nil"},
      {test::catalogReply(0, {}), "0 (ZVQuerySuccessful). Found nothing."},
      {test::catalogReply(14, {"text"}), "Found match nothing within"},
  };
  for (const auto& [reply, record] : replies) {
    answerWith(reply);
    EXPECT_FALSE(ZVAsset::loadSync(wanted, &error));
    EXPECT_FALSE(error);
    EXPECT_TRUE(log.contains(record));
  }

  EXPECT_FALSE(ZVAsset::loadSync(nullptr, &error));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->domain(), "com.torvex.OrvaneError.Query");
  EXPECT_EQ(error->code(), 8);

  service.kill();
  EXPECT_FALSE(ZVAsset::loadSync(wanted, &error));
  EXPECT_EQ(error->code(), 1);
  EXPECT_EQ(error->localizedDescription(), "Asset load failed due to an VYX error");
}

}  // namespace
}  // namespace orvane
