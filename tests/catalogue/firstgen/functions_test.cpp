/*
 * Checks the free functions of the older interface and the translation of errors that they rely
 * on. Most tests script a reply, call a function, and compare the message it sent, the error it
 * gave back or the line it logged. The translation tests need no service.
 */
#include "orvane/catalogue/firstgen/functions.h"

#include "catalogue/firstgen/errors.h"
#include "tests/catalogue/fixture.h"

namespace orvane {
namespace {

using test::kAssetType;

using FirstGenerationTest = test::CatalogueTest;

TEST(FirstGenerationError, TranslatesCodes) {
  // The cases sit at the edges of the gaps. Codes without a counterpart give -1, and each gap
  // shifts the ones after it: 8 stays 8, 10 becomes 9 after the gap at 9, and 29 becomes 21 where
  // 27 became 20, since 28 has no counterpart.
  const std::pair<std::int64_t, std::int64_t> cases[] = {
      {-1, -1}, {0, 0},   {8, 8},   {9, -1},  {10, 9},  {11, 2},  {12, 10},
      {14, 12}, {15, -1}, {19, -1}, {20, 13}, {27, 20}, {28, -1}, {29, 21},
      {30, 22}, {31, -1}, {32, -1}, {33, 24}, {34, -1}};
  for (const auto& [code, translated] : cases) {
    EXPECT_EQ(_YXErrorCodeForOrvaneErrorCode(code), translated) << code;
  }
}

TEST(FirstGenerationError, KeepsTheUserInformationButForAStalledOperation) {
  const auto translated = [](const Dictionary& userInfo) {
    return _YXErrorForZVError(Error::make("Domain", 10, userInfo))->userInfo();
  };
  // Only the value under "Operation" is renamed; the same text under another key is left as it is.
  EXPECT_EQ(translated({{"Operation", "DownloadStalled"}, {"Other", "DownloadStalled"}}),
            (Dictionary{{"Operation", "Stalled"}, {"Other", "DownloadStalled"}}));
  // An absent operation, another text and a number all pass through unchanged.
  for (const Value& operation : {Value(), Value("VerifyingAsset"), Value(5)}) {
    EXPECT_EQ(translated({{"Operation", operation}}), (Dictionary{{"Operation", operation}}));
  }
  EXPECT_FALSE(_YXErrorForZVError(nullptr));
}

TEST_F(FirstGenerationTest, AsksForTheServer) {
  Ref<Error> error;
  answerWith({{"BaseUrlKey", "https://host/"}});
  EXPECT_EQ(YXServerURLForAssetType(kAssetType, &error), Url::parse("https://host/"));
  EXPECT_FALSE(error);

  answerWith({{"Result", 3}});
  // The error pointer is optional, so a failure without one must simply return nothing.
  EXPECT_FALSE(YXServerURLForAssetType(kAssetType));
  EXPECT_FALSE(YXServerURLForAssetType(kAssetType, &error));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->domain(), "YXError");
  EXPECT_EQ(error->code(), 3);
  EXPECT_EQ(error->localizedDescription(), "ZVOperationNotEntitled");
}

TEST_F(FirstGenerationTest, SetsTheServer) {
  // The setter returns nothing, so a refusal by the service can be seen only in the log.
  answerWith({{"Result", 3}});
  YXSetAssetServerURL(Url::parse("https://host/"));
  EXPECT_EQ(sent(), (Dictionary{{"messageAction", 13},
                                {"serverUrlOverride", "https://host/"},
                                {"serverUrlDefault", false}}));
  EXPECT_TRUE(log.contains(
      "Could not set server URL in daemon: 3 ZVOperationNotEntitled for url: https://host/"));

  // A missing URL clears the override instead of setting one. This variant names the asset type
  // and marks the URL as the default, neither of which the call above does.
  YXSetDefaultAssetServerURLForAssetType(std::nullopt, kAssetType);
  const Dictionary cleared = sent();
  EXPECT_EQ(cleared["AssetType"], kAssetType);
  EXPECT_EQ(cleared["serverUrlDefault"], true);
  EXPECT_TRUE(cleared["serverOverrideClear"].isPresent());
}

TEST_F(FirstGenerationTest, EnsuresTheDataVault) {
  Ref<Error> error;
  // The number 5 is no asset type. It is turned down before a request is made.
  YXEnsureDataVault(5, &error);
  EXPECT_TRUE(log.contains("[OrvaneError:32] Cannot create data vault for an invalid asset type"));
  EXPECT_EQ(service.requestCount(), 0U);

  answerWith({{"Result", 2}});
  YXEnsureDataVault(kAssetType, &error);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->userInfo(),
            (Dictionary{{Error::kDescriptionKey, "Cannot confirm that data vault exists"}}));

  answerWith({});
  // `error` still holds the failure from the previous call, so this also shows that success resets
  // it to null.
  YXEnsureDataVault(kAssetType, &error);
  EXPECT_FALSE(error);
}

TEST_F(FirstGenerationTest, ForwardsTheOtherCommands) {
  answerWith({{"allowNonUserInitiated", false}});
  // The argument travels as `blockClient`; it does not decide whether the migration is forced.
  EXPECT_TRUE(_ForceMigration(false));
  EXPECT_EQ(sent(),
            (Dictionary{{"messageAction", 39}, {"blockClient", false}, {"forceMigration", true}}));

  // Starts with an old error to show that it is cleared. A plain "no" from the service is an
  // answer and not a failure.
  Ref<Error> error = Error::make("Stale", 1);
  EXPECT_FALSE(YXNonUserInitiatedDownloadsAllowedForAssetType(kAssetType, &error));
  EXPECT_FALSE(error);

  EXPECT_EQ(OrvaneQueryCreate(nullptr, kAssetType), nullptr);
  EXPECT_TRUE(log.contains("Deprecated YXAsset API is no longer supported"));
}

}  // namespace
}  // namespace orvane
