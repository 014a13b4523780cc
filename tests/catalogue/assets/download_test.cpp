#include "platform/queue/clock.h"
#include "tests/catalogue/assets/fixture.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;
using test::kAssetId;
using test::kAssetType;
using test::makeAsset;

class DownloadTest : public test::CatalogueTest {
 protected:
  static Ref<ZVDownloadOptions> userInitiated() {
    auto options = ZVDownloadOptions::init();
    options->discretionary = false;
    return options;
  }

  Value sentOptions() { return test::unpacked(sent()["downloadOptions"]); }

  const Dictionary attributes{
      {"__BaseURL", "https://host/"}, {"__RelativePath", "a.zip"}, {"_DownloadSize", 100'000'000}};
  const test::Inbox<test::Outcome> outcomes;
  const ZVAsset::DownloadCompletionWithError completion = outcomes.callback();
};

TEST_F(DownloadTest, ReportsProgressAndThenTheResult) {
  Dictionary withPurpose = attributes;
  withPurpose.set("AssetPurpose", "Beta");
  const auto options = userInitiated();
  const test::Inbox<Ref<ZVProgressNotification>> reports;
  {
    const auto asset = makeAsset(ZVNotPresent, withPurpose);
    asset->attachProgressCallBack(reports.callback());
    asset->startDownload(options, completion);
  }
  EXPECT_EQ(options->timeoutIntervalForResource, 13'950);

  const auto request = service.nextRequest();
  const Dictionary expected = test::assetRequest(3, {{"BaseUrlKey", "https://host/"},
                                                     {"RelativeUrlKey", "a.zip"},
                                                     {"Purpose", "Beta"},
                                                     {"downloadSize", 100'000'000},
                                                     {"notificationInterval", 0}});
  EXPECT_EQ(test::unstamped(request),
            test::withObject(expected, "downloadOptions", options->encodeAsPlist()));

  request.push({{"messageAction", 11},
                {"taskDescriptor", std::string(test::kTaskDescriptor) + ".Beta"},
                {"totalWritten", 40}});
  EXPECT_EQ(reports.take()->totalWritten, 40);

  request.reply({{"Result", 14}});
  const auto [result, error] = outcomes.take();
  EXPECT_EQ(result, ZVDownloadNoChange);
  EXPECT_FALSE(error);
}

TEST_F(DownloadTest, AFailureComesWithAnErrorAndItsHints) {
  answerWith({{"Result", 3}});
  makeAsset(ZVNotPresent, attributes, "X")->startDownload(userInitiated(), completion);
  const Ref<Error> error = outcomes.take().error;
  ASSERT_TRUE(error);
  EXPECT_EQ(error->domain(), "com.torvex.OrvaneError.Download");
  EXPECT_EQ(error->localizedDescription(),
            "Download failed. (Asset download for com.torvex.Orvane.Fonts X)");
  EXPECT_EQ(error->userInfo()["tryAgainLater"], true);

  service.kill();
  makeAsset(ZVNotPresent, attributes)->startDownload(nullptr, completion);
  EXPECT_EQ(outcomes.take().result, ZVDownloadVyxError);
  EXPECT_TRUE(log.contains(
      "Error on the download asset reply for com.torvex.Orvane.Fonts, response: 1 (ZVDownloadVyxError)"));
}

TEST_F(DownloadTest, RefusesLaterAndWithoutSending) {
  const std::pair<Ref<ZVAsset>, std::int64_t> cases[] = {
      {makeAsset(ZVRequiredByOs, attributes, Value()), 23},
      {makeAsset(ZVNotPresent, attributes, kAssetId, Value()), 23},
      {makeAsset(ZVRequiredByOs, {{"AssetPurpose", 5}}), 74},
      {makeAsset(ZVRequiredByOs, attributes), 15},
      {makeAsset(ZVInstalledWithOs, attributes), 29},
      {makeAsset(ZVNotPresent, {{"__RelativePath", 5}}), 23},
  };
  for (const auto& refusal : cases) {
    _getClientCallbackQueue()->sync([&] {
      refusal.first->startDownload(userInitiated(), ZVAsset::DownloadCompletion());
      refusal.first->startDownload(userInitiated(), completion);
      EXPECT_TRUE(outcomes.empty());
    });
    const auto [result, error] = outcomes.take();
    EXPECT_EQ(result, refusal.second);
    EXPECT_TRUE(error);
  }
  EXPECT_EQ(service.requestCount(), 0U);
}

TEST_F(DownloadTest, TheBanOnBackgroundDownloadsHoldsWithoutOptionsToo) {
  answerWith({{"allowNonUserInitiated", false}});
  const auto asset = makeAsset(ZVNotPresent, attributes);
  const test::Inbox<ZVDownloadResult> results;
  asset->startDownload(results.callback());
  EXPECT_EQ(results.take(), ZVDownloadNotAllowed);
  EXPECT_EQ(sent(), (Dictionary{{"messageAction", 37}, {"AssetType", kAssetType}}));

  asset->startDownload(userInitiated(), completion);
  EXPECT_EQ(outcomes.take().result, ZVDownloadSuccessful);
  EXPECT_EQ(sent()["messageAction"], 3);
}

TEST_F(DownloadTest, OptionsFollowTheAsset) {
  answerWith({{"allowNonUserInitiated", true}});
  Dictionary cacheable = attributes;
  cacheable.set("__CanUseLocalCacheServer", true);
  makeAsset(ZVNotPresent, cacheable, kAssetId, "com.torvex.Orvane.SoftwareUpdate")
      ->startDownload(nullptr, completion);
  sent();
  const Value defaults = sentOptions();
  EXPECT_EQ(defaults["allowDaemonConnectionRetries"], true);
  EXPECT_EQ(defaults["canUseLocalCacheServer"], true);

  const auto options = userInitiated();
  options->timeoutIntervalForResource = 0;
  options->canUseLocalCacheServer = true;
  const Dictionary chosen = options->encodeAsPlist();
  makeAsset(ZVNotPresent, attributes)->startDownload(options, completion);
  EXPECT_EQ(sentOptions(), chosen);
}

TEST_F(DownloadTest, ACatalogueGetsADefaultTimeoutOnly) {
  answerWith({});
  const test::Inbox<ZVDownloadResult> results;
  ZVAsset::startCatalogDownload(kAssetType, results.callback());
  EXPECT_EQ(results.take(), ZVDownloadSuccessful);
  EXPECT_EQ(sentOptions()["timeoutIntervalForResource"], 900);

  const auto options = ZVDownloadOptions::init();
  options->timeoutIntervalForResource = 60;
  ZVAsset::startCatalogDownload(kAssetType, options, completion);
  EXPECT_FALSE(outcomes.take().error);
  EXPECT_EQ(sentOptions()["timeoutIntervalForResource"], 60);

  ZVAsset::startCatalogDownload(std::nullopt, results.callback());
  EXPECT_EQ(results.take(), ZVDownloadNilAssetType);
  service.kill();
  ZVAsset::startCatalogDownload(kAssetType, results.callback());
  EXPECT_EQ(results.take(), ZVDownloadVyxError);
}

TEST_F(DownloadTest, ACatalogueIsAskedForOnceMoreWhenTheDaemonIsNotReady) {
  ManualClock clock;
  const auto downloadEndingIn = [&](std::int64_t secondResult) {
    ZVAsset::startCatalogDownload(kAssetType, nullptr, completion);
    const auto first = service.nextRequest();
    first.reply({{"Result", 13}});
    EXPECT_EQ(clock.advanceToNextDeadline(), 2s);
    const auto second = service.nextRequest();
    EXPECT_EQ(second.message(), first.message());
    second.reply({{"Result", secondResult}});
    return outcomes.take();
  };

  EXPECT_FALSE(downloadEndingIn(0).error);
  EXPECT_TRUE(
      log.contains("Will retry download meta data for com.torvex.Orvane.Fonts, after 2 seconds"));
  EXPECT_TRUE(log.contains("Got the retry download meta data reply for com.torvex.Orvane.Fonts"));

  const Ref<Error> error = downloadEndingIn(13).error;
  ASSERT_TRUE(error);
  EXPECT_EQ(
      error->localizedDescription(),
      "Download is not allowed as orvaned was starting up. (Catalog download for com.torvex.Orvane.Fonts)");
  EXPECT_TRUE(log.contains(
      "Error on the retry download meta data reply for com.torvex.Orvane.Fonts, response: 13"));
}

TEST_F(DownloadTest, CancelsACatalogueWhateverThePurpose) {
  answerWith({{"Result", 3}});
  const test::Inbox<ZVCancelDownloadResult> results;
  ZVAsset::cancelCatalogDownload(kAssetType, "Beta", results.callback());
  EXPECT_EQ(results.take(), ZVCancelWasNotDownloading);
  EXPECT_EQ(sent(), (Dictionary{{"messageAction", 28}, {"AssetType", kAssetType}}));

  service.kill();
  ZVAsset::cancelCatalogDownload(kAssetType, nullptr);
  ZVAsset::cancelCatalogDownload(kAssetType, results.callback());
  EXPECT_EQ(results.take(), ZVCancelFailed);
  EXPECT_TRUE(log.contains("Error on the cancel catalog asset reply"));
}

}  // namespace
}  // namespace orvane
