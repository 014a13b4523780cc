/*
 * Exercises YXAssetQuery, which first has the service download the catalogue (command 2) and then
 * asks it for the assets (command 1). Both the waiting and the callback form are run, with replies
 * scripted per command so that either step can fail or stay silent on its own.
 */
#include "orvane/catalogue/firstgen/query.h"

#include "platform/queue/clock.h"
#include "tests/catalogue/assets/fixture.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;
using test::assetDictionary;
using test::catalogReply;

struct Finding {
  YXAssetQuery::Results results;
  Ref<Error> error;
};

class FirstGenerationQueryTest : public test::CatalogueTest {
 protected:
  const Ref<YXAssetQuery> query = YXAssetQuery::initWithAssetType(test::kAssetType);
  const test::Inbox<Finding> runs;
};

TEST_F(FirstGenerationQueryTest, DownloadsTheCatalogueAndThenAsks) {
  answerByCommand(
      {{2, {}}, {1, catalogReply(0, {assetDictionary(2), assetDictionary(1, {}, "b")})}});
  const Value assets = query->runQueryForInfoReturnError()["Assets"];
  ASSERT_TRUE(assets.array());
  ASSERT_EQ(assets.array()->size(), 2U);
  EXPECT_EQ((*assets.array())[1].object<YXAsset>()->identifier(), "b");
  // The returned dictionary and the query object must agree, since a run also stores its results
  // in the object.
  EXPECT_EQ(Value(query->results()), assets);

  // Requests are read in the order they were sent: this one is the catalogue download, the next
  // one the question for assets.
  EXPECT_EQ(test::unpacked(sent()["downloadOptions"])["discretionary"], false);
  const Dictionary request = sent();
  EXPECT_EQ(request["returnAssetTypes"], 2);
  EXPECT_EQ(request["doNotBlockOnNetworkStatus"], true);
}

TEST_F(FirstGenerationQueryTest, AFailureIsAnErrorOnlyWithoutResults) {
  Ref<Error> error;
  // A failed download does not stop the question from being asked. The caller sees the question's
  // failure, with 10 translated to 9, and the download's 65 lies beneath it untranslated.
  answerByCommand({{2, {{"Result", 65}}}, {1, {{"Result", 10}}}});
  EXPECT_EQ(query->runQueryForInfoReturnError(&error), Dictionary());
  ASSERT_TRUE(error);
  EXPECT_EQ(error->domain(), "YXError");
  EXPECT_EQ(error->code(), 9);
  ASSERT_TRUE(error->underlyingError());
  EXPECT_EQ(error->underlyingError()->code(), 65);

  // With only local information wanted, the download is skipped. The reply carries Result 10 but
  // also a list, if an empty one, and that is enough for success.
  query->queriesLocalAssetInformationOnly = true;
  answerWith(catalogReply(10, {}));
  EXPECT_TRUE(query->runQueryAndReturnError(&error));
  EXPECT_FALSE(error);

  // Without an inner query the run fails before sending and drops the earlier results. The count
  // of 3 is made up of two requests from the first run and one from the local one.
  query->zvQuery = nullptr;
  EXPECT_FALSE(query->runQueryAndReturnError(&error));
  EXPECT_FALSE(query->results());
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), 7);
  EXPECT_EQ(service.requestCount(), 3U);
}

TEST_F(FirstGenerationQueryTest, StopsWaitingForASlowCatalogue) {
  ManualClock clock;
  answerByCommand({{1, {{"Result", 3}}}});
  query->startQuery(runs.callback());
  // Taking the request first ensures that the download is under way. It stays unanswered, so the
  // client gives up after 30 seconds and asks for the assets anyway.
  const auto download = service.nextRequest();
  EXPECT_EQ(clock.advanceToNextDeadline(), 30s);
  const Ref<Error> error = runs.take().error;
  ASSERT_TRUE(error);

  // The late reply must not alter the error already handed out. Waiting for the log line and then
  // draining the queue makes sure that the reply was really handled before the check.
  download.reply({{"Result", 65}});
  log.await("Got the download meta data reply");
  drainCallbacks();
  EXPECT_FALSE(error->underlyingError());
}

TEST_F(FirstGenerationQueryTest, RunsMayOverlap) {
  answerWith(catalogReply(0, {assetDictionary(2)}));
  // All eight runs share one query object, and each must still deliver its own result to the
  // callback.
  for (int i = 0; i < 8; ++i) {
    query->startQuery(runs.callback());
  }
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(runs.take().results.value().size(), 1U);
  }
}

TEST(FirstGenerationQuery, MakesAPredicateOfAllProperties) {
  const auto predicate =
      YXAssetQuery::queryPredicateForProperties({{"Language", "en"}, {"Revision", 13}});
  // Extra attributes do not matter, but every listed property has to match; the differing revision
  // below is enough to fail.
  EXPECT_TRUE(predicate->evaluate({{"Language", "en"}, {"Revision", 13}, {"Other", 1}}));
  EXPECT_FALSE(predicate->evaluate({{"Language", "en"}, {"Revision", 12}}));
}

}  // namespace
}  // namespace orvane
