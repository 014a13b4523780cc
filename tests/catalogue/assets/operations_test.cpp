/*
 * Checks which requests an asset sends to a scripted daemon when it is cancelled, purged,
 * configured or checked for space, and which codes come back. The fixture's three helpers run the
 * asynchronous form, wait for its completion, then run the synchronous one, so the two requests
 * reach sent() in that order. The tests script the service, act on an asset, then compare the
 * codes, the recorded requests or the log.
 */
#include "catalogue/support/results.h"
#include "tests/catalogue/assets/fixture.h"
#include "tests/platform/archive/fixtures.h"

namespace orvane {
namespace {

using test::assetRequest;
using test::makeAsset;

using Codes = std::vector<std::int64_t>;

class OperationsTest : public test::CatalogueTest {
 protected:
  // The asynchronous form, then the synchronous one.
  Codes cancel(const Ref<ZVAsset>& asset) {
    // A braced list is evaluated from left to right, so take() has the asynchronous reply before
    // the synchronous request goes out. The paired sent() checks below rest on this order.
    asset->cancelDownload(results.callback());
    return {results.take(), asset->cancelDownloadSync()};
  }
  Codes purge(const Ref<ZVAsset>& asset) {
    asset->purge(results.callback());
    return {results.take(), asset->purgeSync()};
  }
  Codes configure(const Ref<ZVAsset>& asset) {
    asset->configDownload(ZVDownloadConfig::init(), results.callback());
    return {results.take(), asset->configDownloadSync(ZVDownloadConfig::init())};
  }

  // The purpose shows which forms pass it on, and the size is too large for 32 bits, so a narrowed
  // value would be noticed.
  const Ref<ZVAsset> asset =
      makeAsset(ZVDownloading, {{"AssetPurpose", "Beta"}, {"_UnarchivedSize", 5'000'000'000}});
  const test::Inbox<std::int64_t> results;
};

TEST_F(OperationsTest, EachFormSendsItsOwnKeys) {
  answerWith({{"Result", 3}});

  // The two forms of a cancel differ: the asynchronous request, checked first, carries the purpose
  // and the synchronous one does not.
  EXPECT_EQ(cancel(asset), (Codes{3, 3}));
  EXPECT_EQ(sent(), assetRequest(6, {{"Purpose", "Beta"}}));
  EXPECT_EQ(sent(), assetRequest(6));

  // A purge is the other way round, with the purpose in the synchronous request. Both forms also
  // send the state of the asset, 4 for ZVDownloading.
  EXPECT_EQ(purge(asset), (Codes{3, 3}));
  EXPECT_EQ(sent(), assetRequest(5, {{"assetState", 4}}));
  EXPECT_EQ(sent(), assetRequest(5, {{"assetState", 4}, {"Purpose", "Beta"}}));

  EXPECT_EQ(configure(asset), (Codes{3, 3}));
  const Dictionary config = test::withObject(assetRequest(19, {{"Purpose", "Beta"}}),
                                             "downloadConfig", Dictionary{{"discretionary", true}});
  EXPECT_EQ(sent(), config);
  EXPECT_EQ(sent(), config);

  // The calls that return a bool take a reply without a "Result" as success.
  answerWith({});
  EXPECT_TRUE(asset->overrideGarbageCollectionThreshold(30));
  EXPECT_EQ(sent(), assetRequest(25, {{"GCOverrideDays", 30}}));

  std::int64_t size = 0;
  EXPECT_TRUE(asset->spaceCheck(&size));
  EXPECT_EQ(size, 5'000'000'000);
  // A space check names neither the type nor the identifier of the asset, and sends the size as
  // decimal text.
  EXPECT_EQ(sent(), (Dictionary{{"messageAction", 17}, {"_UnarchivedSize", "5000000000"}}));
  EXPECT_EQ(asset->state(), ZVDownloading);
}

TEST_F(OperationsTest, ACancelReadsEveryReplyAsTheWholeReplyWouldRead) {
  // The blocking form decodes the whole reply, the asynchronous one only its "Result". Replies in
  // hexadecimal, where R is the key "Result".
  const std::vector<std::pair<std::string, std::int64_t>> replies{
      {"a0", 0},
      {"a1R07", 7},
      {"a1R22", -3},
      {"a1R6137", 0},                                    // "7"
      {"a1Rfb4004000000000000", 2},                      // 2.5
      {"a1R1bffffffffffffffff", -1},                     // 2^64 - 1
      {"a1Rf5", 1},                                      // true
      {"a1Rf6", 0},                                      // null, which is refused
      {"a1Rd8255000000000000000000000000000000000", 0},  // a UUID, which is refused
      {"a1R8105", 0},                                    // [5]
      {"a1Ra1R03", 0},                                   // {"Result": 3}
      {"a2R01R02", 2},                                   // the later one holds
      {"a2R01Rf6", 1},                                   // unless it is refused
      {"a2Rf6R02", 2},
      {"a2076178R05", 5},         // behind a key that is no text
      {"a166726573756c7403", 0},  // "result"
      // The connection fails on a message that is not a dictionary.
      {"82R03", ZVCancelFailed},
      {"05", ZVCancelFailed},
      {"R", ZVCancelFailed},
  };
  // The pair is copied because hex is expanded in place. The replacement holds no capital R, so
  // the inner loop ends once each placeholder is gone.
  for (auto [hex, result] : replies) {
    for (std::size_t at = hex.find('R'); at != std::string::npos; at = hex.find('R')) {
      hex.replace(at, 1, "66526573756c74");
    }
    const Data reply = test::fromHex(hex);
    // The script stays in place for both requests that cancel() sends, so the two decoders are
    // given the same bytes.
    service.setScript([reply](const standin::Request& request) { request.replyEncoded(reply); });
    EXPECT_EQ(cancel(asset), (Codes{result, result})) << hex;
    const auto code = static_cast<ZVCancelDownloadResult>(result);
    EXPECT_TRUE(log.contains(std::string(result == ZVCancelFailed ? "Error on" : "Got") +
                             " the cancel download asset reply for " + test::kAssetType +
                             ", response: " + std::to_string(result) + " (" +
                             stringForZVCancelDownloadResult(code) + ")"))
        << hex;
  }
}

TEST_F(OperationsTest, EachFormHasItsCodeForAnUnreachableDaemon) {
  service.kill();
  EXPECT_EQ(cancel(asset), (Codes{4, 4}));
  EXPECT_EQ(purge(asset), (Codes{5, 5}));
  // Configuring is the one operation here whose forms disagree: 2 from the asynchronous form, 1
  // from the synchronous one.
  EXPECT_EQ(configure(asset), (Codes{2, 1}));
  EXPECT_FALSE(asset->overrideGarbageCollectionThreshold(30));
  EXPECT_FALSE(asset->spaceCheck());
  EXPECT_FALSE(asset->refreshState());
  EXPECT_TRUE(log.contains(
      "Error on the purge asset reply for com.torvex.Orvane.Fonts, response: 5 (ZVPurgeFailed) due to VYX_TYPE_ERROR"));
}

TEST_F(OperationsTest, RefusesWithoutSending) {
  // The numbers belong to separate sets of codes: 7 answers a cancel of an asset installed with
  // the system, but a purge of one that the system requires.
  EXPECT_EQ(cancel(makeAsset(ZVRequiredByOs)), (Codes{6, 6}));
  EXPECT_EQ(cancel(makeAsset(ZVInstalledWithOs)), (Codes{7, 7}));
  EXPECT_EQ(purge(makeAsset(ZVRequiredByOs)), (Codes{7, 7}));
  EXPECT_EQ(makeAsset(ZVDownloading, {{"AssetPurpose", "a b"}})->configDownloadSync(nullptr), 2);

  // Without an identifier no request can name the asset. The codes match those for an unreachable
  // daemon, except that the synchronous configuration gives 2 instead of 1.
  const auto nameless = makeAsset(ZVInstalled, {}, Value());
  EXPECT_EQ(cancel(nameless), (Codes{4, 4}));
  EXPECT_EQ(purge(nameless), (Codes{5, 5}));
  EXPECT_EQ(configure(nameless), (Codes{2, 2}));
  EXPECT_FALSE(nameless->overrideGarbageCollectionThreshold(30));
  EXPECT_FALSE(nameless->refreshState());
  EXPECT_FALSE(nameless->getLocalFilePath());

  std::int64_t size = 0;
  // Neither of these assets states a size, so the state decides: the installed one passes with a
  // size of 1,000,000, the absent one fails.
  EXPECT_TRUE(makeAsset(ZVInstalled)->spaceCheck(&size));
  EXPECT_EQ(size, 1'000'000);
  EXPECT_FALSE(makeAsset(ZVNotPresent)->spaceCheck());
  // Nothing above may have reached the daemon, which is why this test never scripts a reply.
  EXPECT_EQ(service.requestCount(), 0U);
}

TEST_F(OperationsTest, APurgeThatFailsComesWithAnError) {
  const test::Inbox<test::Outcome> outcomes;
  answerWith({});
  makeAsset(ZVInstalledWithOs)->purgeWithError(outcomes.callback());
  EXPECT_FALSE(outcomes.take().error);

  // This purge is refused locally, yet its error still comes through the completion.
  makeAsset(ZVRequiredByOs)->purgeWithError(outcomes.callback());
  const Ref<Error> error = outcomes.take().error;
  ASSERT_TRUE(error);
  EXPECT_EQ(error->domain(), "com.torvex.OrvaneError.Purge");
  EXPECT_EQ(error->localizedDescription(),
            "RequiredByOS assets are in the system partition and cannot be collected.");
}

TEST_F(OperationsTest, CompletionsAreOptional) {
  answerWith({{"Result", 2}});
  // One asset is refused before sending and the other is sent, so a null completion is met on both
  // paths.
  for (const auto& subject : {makeAsset(ZVRequiredByOs), asset}) {
    subject->cancelDownload(nullptr);
    subject->purge(nullptr);
    subject->purgeWithError(nullptr);
    subject->configDownload(nullptr, nullptr);
  }
  EXPECT_EQ(cancel(asset), (Codes{2, 2}));
}

}  // namespace
}  // namespace orvane
