#include "catalogue/commands/download_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>

#include "tests/catalogue/fixture.h"

namespace orvane {
namespace {

using testing::HasSubstr;

/// Every key of the wire form, none at its default.
Dictionary fullPlist() {
  return {
      {"AdditionalServerParams", test::blob(Dictionary{{"lane", "fast"}})},
      {"allowsCellularAccess", true},
      {"allowsExpensive", false},
      {"allowsConstrained", true},
      {"requiresPowerPluggedIn", true},
      {"prefersInfraWiFi", false},
      {"timeoutIntervalForResource", 60},
      {"canUseLocalCacheServer", true},
      {"discretionary", false},
      {"decryptionKey", Data("secret")},
      {"sourceDirectory", "/source"},
      {"allowDaemonConnectionRetries", true},
      {"LiveServerOnly", true},
      {"LiveServerOnlyIsOverridden", true},
      {"SessionId", "S1"},
      {"AnalyticsData", Dictionary{{"n", 1}}},
      {"RequestedProductVersion", "17.1"},
      {"DelayPeriod", 30},
      {"Supervised", true},
      {"AllowSameVersion", true},
      {"PrerequisiteBuildVersion", "B2"},
      {"PrerequisiteProductVersion", "17.0"},
      {"PrerequisiteReleaseType", "Beta"},
      {"PrerequisiteReleaseTypeIsOverridden", true},
      {"DownloadAuthorizationHeader", "secret"},
      {"LiveAssetAudienceUUID", "A3"},
      {"Purpose", "Test"},
  };
}

TEST(DownloadOptions, TheDefaultsOnTheWire) {
  EXPECT_EQ(ZVDownloadOptions::init()->encodeAsPlist(),
            (Dictionary{{"allowsCellularAccess", false},
                        {"allowsExpensive", true},
                        {"allowsConstrained", false},
                        {"requiresPowerPluggedIn", false},
                        {"prefersInfraWiFi", true},
                        {"canUseLocalCacheServer", false},
                        {"discretionary", true},
                        {"allowDaemonConnectionRetries", false},
                        {"LiveServerOnly", false},
                        {"LiveServerOnlyIsOverridden", false},
                        {"timeoutIntervalForResource", -1}}));
}

TEST(DownloadOptions, BothFormsKeepEveryField) {
  const Ref<ZVDownloadOptions> options = ZVKivDownloadOptions::initWithPlist(fullPlist());
  options->disableUI = true;
  EXPECT_EQ(options->encodeAsPlist(), fullPlist());

  const Ref<ZVDownloadOptions> decoded = test::roundTrip(options);
  EXPECT_EQ(decoded->encodeAsPlist(), fullPlist());
  EXPECT_TRUE(decoded->disableUI);

  EXPECT_TRUE(test::roundTrip(ZVDownloadConfig::init())->discretionary);
}

TEST(DownloadOptions, TheBaseClassArchivesTheHeaderButDoesNotSendIt) {
  const auto options = ZVDownloadOptions::initWithPlist(fullPlist());
  EXPECT_EQ(options->downloadAuthorizationHeader, std::nullopt);
  options->downloadAuthorizationHeader = "secret";
  EXPECT_EQ(options->encodeAsPlist()["DownloadAuthorizationHeader"], Value());
  EXPECT_EQ(test::roundTrip(options)->downloadAuthorizationHeader, "secret");
}

TEST(DownloadOptions, MissingAndMistypedKeysDecodeAsBlank) {
  const test::LogCapture log;
  const auto options =
      ZVKivDownloadOptions::initWithPlist({{"discretionary", "1"},
                                           {"SessionId", 7},
                                           {"AnalyticsData", 7},
                                           {"AdditionalServerParams", test::blob(Array())},
                                           {"PrerequisiteReleaseType", "Beta"}});
  EXPECT_EQ(
      options->description(),
      "ZVDownloadOptions allowsCellular: 0 resourceTimeout: 0 canUseCacheServer: 0 discretionary: 0 disableUI: 0 sessionId: (null) additionalServerParams:(null) allowsExpensiveAccess:0 requiresPowerPluggedIn: 0 prefersInfraWiFi: 0 liveServerOnly: -1 DownloadAuthorizationHeader: not present analyticsData: not present allowDaemonConnectionRetries: 0"
      "  + ZVKivDownloadOptions reqProdVersion: (null) delayPeriod: 0 managedDevice: 0 allowSameVersion: 0 prereqBuild: (null) prereqVersion: (null) prereqReleaseType: (default) liveAssetAudienceUUID: (null) purpose: (null)");
  EXPECT_EQ(options->prerequisiteReleaseType(), "Beta");
  EXPECT_TRUE(log.contains("Invalid additionalServerParams; not a dictionary. Leaving as nil."));
  EXPECT_FALSE(ZVDownloadConfig::initWithPlist({})->discretionary);
}

TEST(DownloadOptions, SettersRecordThatTheClientChose) {
  const auto options = ZVKivDownloadOptions::init();
  options->setLiveServerCatalogOnly(false);
  options->setPrerequisiteReleaseType(std::nullopt);
  EXPECT_THAT(options->description(), HasSubstr("liveServerOnly: 0 "));
  EXPECT_THAT(options->description(), HasSubstr("prereqReleaseType: (null) "));
  EXPECT_EQ(options->tightSummaryIncludingAdditional(true),
            "disc:Y,cell:N,expen:Y,power:N,cache:N,pwifi:Y,live:Y,retry:N");
}

TEST(DownloadOptions, TextsStayOnOneLineAndShowNoCredentials) {
  const auto options = ZVKivDownloadOptions::initWithPlist(fullPlist());
  EXPECT_THAT(options->description(),
              testing::AllOf(HasSubstr("DownloadAuthorizationHeader: present"),
                             testing::Not(testing::ContainsRegex("secret|\n"))));
  EXPECT_EQ(options->tightSummaryIncludingAdditional(false),
            "disc:N,cell:Y,expen:N,power:Y,cache:Y,pwifi:N,live:Y,retry:Y,ssn:S1");
  EXPECT_THAT(options->tightSummaryIncludingAdditional(true),
              testing::ContainsRegex("retry:Y,\\+[^\n]*fast[^\n]*,ssn:S1$"));
}

TEST(DownloadOptions, TheTimeoutGrowsWithTheSizeWithinBounds) {
  const test::LogCapture log;
  const std::pair<std::int64_t, std::int64_t> cases[] = {
      {-1, 900},
      {6451200, 900},
      {7168 * 3725 + 7167, 3725},
      {std::numeric_limits<std::int64_t>::max(), 604800}};
  for (const auto& [size, seconds] : cases) {
    EXPECT_EQ(calculateTimeout(size), seconds);
  }
  EXPECT_TRUE(log.contains("timeout to be 1 hrs 2 mins 5 secs (3725) for size 26707967"));
}

}  // namespace
}  // namespace orvane
