/*
 * Exercises catalogue queries from the filters that go out to the assets, dates and codes read
 * from the reply. A query object gathers filters and settings, sends them in a blocking or a
 * background form, and keeps what it read for later calls. The two forms differ in the keys they
 * send and in how they treat a failed reply, so many tests run both on one query. Replies are
 * scripted before the query runs.
 */
#include "orvane/catalogue/assets/query.h"

#include <thread>

#include "tests/catalogue/assets/fixture.h"

namespace orvane {
namespace {

using test::assetDictionary;
using test::blob;
using test::catalogReply;
using test::kAssetType;

class QueryTest : public test::CatalogueTest {
 protected:
  // Turns the background form into a blocking call: the inbox waits until the completion delivers
  // its result and error.
  static test::Outcome runInBackground(const Ref<ZVAssetQuery>& query) {
    const test::Inbox<test::Outcome> outcomes;
    query->queryMetaDataWithError(outcomes.callback());
    return outcomes.take();
  }

  const Ref<ZVAssetQuery> query = ZVAssetQuery::initWithType(kAssetType);
};

TEST_F(QueryTest, BothFormsSendTheFiltersAndSettings) {
  EXPECT_EQ(query->addKeyValuePair("Language", "en"), 0);
  // A null filter travels as an array holding one Null, and an empty array is accepted as it is.
  // The second "Language" filter does not replace the first: both are sent, in the order they were
  // added.
  EXPECT_EQ(query->addKeyValueNull("Beta"), 0);
  EXPECT_EQ(query->addKeyValueArray("Language", Array()), 0);
  query->purpose = "Beta";
  query->doNotBlockBeforeFirstUnlock = true;
  query->doNotBlockOnNetworkStatus = true;
  query->returnTypes(ZVInstalledOnly);

  const auto filter = [](const char* key, const Array& values) {
    return Dictionary{{"queryKey", key}, {"queryValue", values}};
  };
  Dictionary expected{
      {"messageAction", 1},
      {"AssetType", kAssetType},
      {"Purpose", "Beta"},
      {"QueryParams",
       blob(Array{filter("Language", {"en"}), filter("Beta", {Null()}), filter("Language", {})})},
      {"returnAssetTypes", 1},
      {"doNotBlockBeforeFirstUnlock", true},
  };
  answerWith({});
  runInBackground(query);
  EXPECT_EQ(sent(), expected);

  // The network setting was already on for the background request, which leaves it out. Only now,
  // for the synchronous form, is the key expected.
  query->queryMetaDataSync();
  expected.set("doNotBlockOnNetworkStatus", true);
  EXPECT_EQ(sent(), expected);
}

TEST_F(QueryTest, RefusesFiltersOfOtherKinds) {
  EXPECT_EQ(query->addKeyValuePair("Key", Null()), 1);
  EXPECT_EQ(query->addKeyValuePair(5, "value"), 1);
  EXPECT_EQ(query->addKeyValueNull(Value()), 1);
  EXPECT_EQ(query->addKeyValueArray("Key", "value"), 1);
  // One bad element refuses the whole array, so "a" is not kept as a filter either.
  EXPECT_EQ(query->addKeyValueArray("Key", Array{"a", 5}), 1);
  EXPECT_TRUE(log.contains("Skipping due to bad value in array"));

  answerWith({});
  query->queryMetaDataSync();
  // With each filter refused, the request still carries "QueryParams", holding an empty array.
  EXPECT_EQ(test::unpacked(sent()["QueryParams"]), Array());
}

TEST_F(QueryTest, ReadsAssetsAndKeepsWhatALaterReplyLeavesOut) {
  EXPECT_EQ(query->description(),
            "query returnTypes: 0 (ZVCatalogOnly) result: 12 (ZVQueryUnknownResult) count: 0 ()");
  // Of these five entries the string is dropped and four assets remain, hence "count: 4" below.
  // They give two identifiers, since "b" occurs twice and one asset has none.
  answerWith(catalogReply(
      2,
      {assetDictionary(2, {{"Language", "en"}}, "b"), "not an asset", assetDictionary(1, {}, "a"),
       assetDictionary(1, {}, Value()), assetDictionary(1, {}, "b")},
      {{"metaToFrameWork", Dictionary{{"lastTimeChecked", Date(20)}, {"postedDate", Date(10)}}},
       {"catalogInfoToFrameWork", Dictionary{{"isLiveServer", true}}}}));
  const auto [result, error] = runInBackground(query);
  EXPECT_EQ(result, ZVQueryCatalogNotDownloaded);
  // A "Result" of 2 is handed on as the code but is no failure: there is no error, and the assets
  // are read.
  EXPECT_FALSE(error);
  // Results keep the order of the reply, so the first is the "b" that carries a language, although
  // the description names "a".
  EXPECT_EQ(query->results().value().front()->assetProperty("Language"), "en");
  EXPECT_EQ(
      query->description(),
      "query returnTypes: 0 (ZVCatalogOnly) result: 2 (ZVQueryCatalogNotDownloaded) count: 4 (a...)");

  // This reply has no "Result", which reads as success, and no list of assets, which empties the
  // results. Identifiers and dates stay from the reply before, and a live server once seen is not
  // undone by a later false.
  answerWith({{"xmlData",
               blob(Dictionary{{"catalogInfoToFrameWork", Dictionary{{"isLiveServer", false}}}})}});
  EXPECT_EQ(query->queryMetaDataSync(), ZVQuerySuccessful);
  EXPECT_FALSE(query->results());
  EXPECT_EQ(query->assetIds(), (Set{"a", "b"}));
  EXPECT_EQ(query->lastFetchDate(), Date(20));
  EXPECT_EQ(query->postedDate(), Date(10));
  EXPECT_TRUE(query->isCatalogFetchedFromLiveServer());
}

// Neighbouring assets share some values, and hold others under the same key as text in one and as
// bytes in the next. An asset that took over a value or type from its neighbour would differ from
// its own case.
TEST_F(QueryTest, EachAssetKeepsItsOwnAttributesWhateverItsNeighboursHold) {
  const std::string server = "https://assets.invalid/speech/2026/winter/";
  const Array devices{"handset", "tablet", "a device whose name is stored apart"};
  const std::string otherType = std::string(kAssetType) + ".Other";
  const struct {
    Dictionary attributes;
    Value type;
  } cases[] = {
      {{{"Devices", devices},
        {"Name", "the first of the assets of this catalogue"},
        {"Server", server}},
       kAssetType},
      {{{"Devices", Array{"handset"}}, {"Digest", Data(server)}, {"Server", server}}, kAssetType},
      {{{"Alpha", server}, {"Devices", devices}, {"Server", Data(server)}}, otherType},
      {{{"Devices", devices}, {"Server", server + "next/"}}, Value()},
      {{}, kAssetType},
      {{{"Devices", devices},
        {"Name", "the first of the assets of this catalogue"},
        {"Server", server}},
       5},
  };
  Array assets;
  // Each asset is followed by an entry that is dropped, so entry 2 * index of the reply must
  // become result index: the third asset, at entry 4, is read as results[2].
  for (const auto& [attributes, type] : cases) {
    assets.append(assetDictionary(1, attributes, "a", type));
    assets.append("not an asset");
  }
  answerWith(catalogReply(0, assets));
  EXPECT_EQ(query->queryMetaDataSync(), ZVQuerySuccessful);
  const auto& results = query->results().value();
  // The loop indexes cases by result, so a differing size has to end the test here.
  ASSERT_EQ(results.size(), std::size(cases));
  for (std::size_t index = 0; index < results.size(); ++index) {
    EXPECT_EQ(results[index]->attributes(), cases[index].attributes) << index;
    EXPECT_EQ(results[index]->assetType(), cases[index].type.string()) << index;
  }
}

// The "Result" stands apart from the archive in "xmlData": code 14 is returned even though nothing
// in the archive can be used. The cases fail at successive stages: no data, no archive, a refused
// class, a wrong top level, wrong members.
TEST_F(QueryTest, AnUnusableReplyGivesItsCodeAndNoResults) {
  const std::pair<Value, const char*> cases[] = {
      {"text", "rawData is null skipping"},
      {Data("\x9f"), "Unable to initialize keyed unarchiver, error: "},
      {blob(Dictionary{{"assetsToFrameWork", Array{Error::make("Domain", 1)}}}),
       "allData is nil, skipping"},
      {blob(Array()), "allData is not a dictionary, skipping"},
      {blob(Dictionary{{"assetsToFrameWork", 5}, {"metaToFrameWork", 5}}), "attributes is nil"},
  };
  for (const auto& [xmlData, record] : cases) {
    answerWith({{"Result", 14}, {"xmlData", xmlData}});
    EXPECT_EQ(query->queryMetaDataSync(), ZVQueryHasAllowedDifferences);
    EXPECT_FALSE(query->results());
    EXPECT_TRUE(log.contains(record));
  }
}

TEST_F(QueryTest, OnlyTheSynchronousFormReadsAFailedReply) {
  answerWith(catalogReply(13, {assetDictionary(1)}));
  // The background form reports the failure through its completion alone. The query counts as
  // done, but its stored code stays unknown and the asset in the reply is ignored.
  const auto [result, error] = runInBackground(query);
  EXPECT_EQ(result, ZVQueryTooManyResults);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->domain(), "com.torvex.OrvaneError.Query");
  EXPECT_EQ(error->localizedDescription(), "Query failed due to having too many results.");
  EXPECT_TRUE(query->isDone());
  EXPECT_EQ(query->resultCode(), ZVQueryUnknownResult);
  EXPECT_FALSE(query->results());

  // The same reply, read synchronously, gives the same code and stores the asset as well.
  EXPECT_EQ(query->queryMetaDataSync(), ZVQueryTooManyResults);
  EXPECT_TRUE(query->results());
}

TEST_F(QueryTest, FailsWithoutSendingWhatCannotBeAsked) {
  const auto untyped = ZVAssetQuery::initWithType(std::nullopt);
  EXPECT_EQ(untyped->queryMetaDataSync(), ZVQueryNilAssetType);
  EXPECT_TRUE(untyped->isDone());
  EXPECT_EQ(untyped->queryInstalledAssetIds(), ZVQueryNilAssetType);
  EXPECT_EQ(runInBackground(untyped).result, ZVQueryNilAssetType);

  const test::Inbox<Value> replies;
  // The type is no text here, and the refusal arrives as an ordinary reply with a "Result" of 7,
  // not as a return value.
  _ZVsendQueryMetaData(5, nullptr, replies.callback());
  EXPECT_EQ(replies.take()["Result"], 7);

  // The filter's text is not valid UTF-8. This comes to light when the parameters are encoded, and
  // it stops the query instead of sending it without the filter.
  query->addKeyValuePair("Key", "\xff");
  EXPECT_EQ(query->queryMetaDataSync(), ZVQueryParamsEncodeFailure);
  EXPECT_EQ(runInBackground(query).result, ZVQueryParamsEncodeFailure);
  EXPECT_TRUE(log.contains("Discarding params as they could not be encoded: "));
  EXPECT_TRUE(log.contains("could not encode query params: "));
  EXPECT_EQ(service.requestCount(), 0U);
}

TEST_F(QueryTest, ReportsAnUnreachableDaemon) {
  service.kill();
  EXPECT_EQ(query->queryMetaDataSync(), ZVQueryVyxError);
  EXPECT_EQ(query->resultCode(), ZVQueryVyxError);
  // The identifier query has no separate code for a lost connection and gives the general failure.
  EXPECT_EQ(query->queryInstalledAssetIds(), ZVQueryFailed);

  const auto [result, error] = runInBackground(query);
  EXPECT_EQ(result, ZVQueryVyxError);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->localizedDescription(), "Query failed due to VYX error. due to VYX_TYPE_ERROR");
}

TEST_F(QueryTest, MayBePolledOrDroppedWhileItRuns) {
  query->queryMetaData(nullptr);
  // Taking the request without answering it keeps the query running, so the check of isDone() does
  // not depend on timing.
  const auto request = service.nextRequest();
  EXPECT_FALSE(query->isDone());
  request.reply(catalogReply(0, {assetDictionary(1)}));
  while (!query->isDone()) {
    std::this_thread::yield();
  }
  // Once isDone() is true, the results can be read without a completion having run.
  EXPECT_EQ(query->results().value().size(), 1U);

  const test::Inbox<ZVQueryResult> results;
  // The temporary reference is gone at the end of this statement, before the reply, and the
  // completion must still come.
  ZVAssetQuery::initWithType(kAssetType)->queryMetaData(results.callback());
  service.nextRequest().reply(catalogReply(0, {}));
  EXPECT_EQ(results.take(), ZVQuerySuccessful);
}

TEST_F(QueryTest, AsksForInstalledIdentifiers) {
  answerWith({{"QueryAssetIdsResponse", blob(Dictionary{{"QueryAssetIds", Set{"a", "b"}}})}});
  EXPECT_EQ(query->queryInstalledAssetIds(), ZVQuerySuccessful);
  EXPECT_EQ(sent(), (Dictionary{{"messageAction", 18}, {"AssetType", kAssetType}}));
  // Fetching identifiers is separate from the metadata query and does not mark that one as done.
  EXPECT_FALSE(query->isDone());

  const std::pair<Dictionary, const char*> failures[] = {
      {{{"Result", 5}}, "queryInstalledAssetIds failure server side: 3"},
      {{}, "queryInstalledAssetIds rawData is null skipping"},
      {{{"QueryAssetIdsResponse", blob(Dictionary{{"QueryAssetIds", Uuid()}})}},
       "queryInstalledAssetIds allData is null skipping"},
      {{{"QueryAssetIdsResponse", blob(Set())}},
       "queryInstalledAssetIds allData is not a dictionary skipping"},
  };
  for (const auto& [reply, record] : failures) {
    answerWith(reply);
    EXPECT_EQ(query->queryInstalledAssetIds(), ZVQueryFailed);
    EXPECT_TRUE(log.contains(record));
  }
  // Four failures in a row leave the identifiers of the last success in place.
  EXPECT_EQ(query->assetIds(), (Set{"a", "b"}));
}

TEST_F(QueryTest, CountsTheAgeOfTheCatalogueInWholeDays) {
  // No date has been fetched yet, and a missing date is never recent.
  EXPECT_FALSE(query->isCatalogFetchedWithinThePastFewDays(1));
  // The age is cut to whole days, its sign is dropped, and it must be less than the limit. 53
  // hours are 2 days, so a limit of 3 passes and 2 does not. -53 hours, a date in the future,
  // behave the same; a signed -2 would have passed the limit of 2. The last case is an age far
  // beyond the range of an integer.
  const struct {
    double hoursAgo;
    std::int32_t days;
    bool isRecent;
  } cases[] = {{1, 1, true},   {1, 0, false},  {1, -1, false},  {53, 3, true},
               {53, 2, false}, {-53, 3, true}, {-53, 2, false}, {1e300, 5, false}};
  for (const auto& [hoursAgo, days, isRecent] : cases) {
    const Date fetched(Date::now().secondsSince2001() - hoursAgo * 3600);
    answerWith(
        catalogReply(0, {}, {{"metaToFrameWork", Dictionary{{"lastTimeChecked", fetched}}}}));
    query->queryMetaDataSync();
    EXPECT_EQ(query->isCatalogFetchedWithinThePastFewDays(days), isRecent)
        << hoursAgo << ' ' << days;
  }
}

}  // namespace
}  // namespace orvane
