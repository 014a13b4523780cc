/*
 * Drives the software lookup calls, which start or cancel a download or query entries and
 * versions, against a scripted catalogue service. A test sets the reply first, makes the call,
 * then checks the outcome and often the message that went out. Downloads and cancels report
 * through a callback into an inbox, while queries return their result directly and put failures
 * into the shared `error` member, so that has to be checked before the next query.
 */
#include "orvane/catalogue/commands/software_lookup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <utility>

#include "platform/queue/clock.h"
#include "tests/catalogue/fixture.h"

namespace orvane {
namespace {

using testing::ElementsAre;

class SoftwareLookupTest : public test::CatalogueTest {
 protected:
  // What one download hands to its callback. Missing versions differ from empty ones: Result 47
  // gives no dictionary, Result 14 an empty one.
  struct Download {
    ZVDownloadResult result;
    std::optional<Dictionary> versions;
    Ref<Error> error;
  };

  // POSIX counts zones westward, so "EAST-10" lies ten hours ahead of UTC. The expected day
  // strings depend on it, and tzset() makes the C library take up the changed variable.
  static void SetUpTestSuite() {
    setenv("TZ", "EAST-10", 1);
    tzset();
  }

  // Filters that a test leaves out of the array are absent values. Their order is platform,
  // version prefix, device prefix, posting date, expiration date.
  auto query(const std::array<Value, 5>& filters = {}) {
    return ZVSoftwareLookupQuery(true, filters[0], filters[1], filters[2], filters[3], filters[4],
                                 &error);
  }

  // Takes any value, not just an array, so that a test can also send entries of the wrong type.
  void answerWithEntries(const Value& entries) {
    answerWith(test::withObject({}, "productMarketingVersionsList",
                                Dictionary{{"lrqEntriesToFrameWork", entries}}));
  }

  test::Inbox<Download> downloads;
  Ref<Error> error;
};

// Result 13 makes the client wait two seconds and ask again. The manual clock jumps to that
// deadline, so no real time passes. The second reply is 13 too, and that one ends the download
// with an error; the count of 2 shows that no third request follows.
TEST_F(SoftwareLookupTest, ADownloadIsResentOnceToADaemonThatIsNotReady) {
  ManualClock clock;
  answerWith({{"Result", 13}});
  ZVSoftwareLookupStartDownload(nullptr, downloads.callback());
  EXPECT_EQ(clock.advanceToNextDeadline(), std::chrono::seconds(2));

  const Download download = downloads.take();
  EXPECT_EQ(download.result, 13);
  EXPECT_EQ(
      download.error->localizedDescription(),
      "Failed downloading SoftwareLookup: Download is not allowed as orvaned was starting up.");
  EXPECT_EQ(service.requestCount(), 2);
}

TEST_F(SoftwareLookupTest, ADownloadEndsInVersionsOrInAnErrorWithItsCause) {
  const auto download = [this](const Dictionary& reply) {
    answerWith(reply);
    ZVSoftwareLookupStartDownload(nullptr, downloads.callback());
    return downloads.take();
  };
  const Dictionary versions{{"17.1", true}};
  EXPECT_EQ(download({{"productMarketingVersions", test::blob(versions)}}).versions, versions);
  // Result 14 is not treated as a failure here: the versions are present but empty.
  EXPECT_EQ(download({{"Result", 14}}).versions, Dictionary());

  // The archived network error in the reply comes back as the cause of the download's own error,
  // so its code -9 has to survive the unpacking.
  const Download failed =
      download({{"Result", 47}, {"PVNetworkError", test::blob(Error::make("Net", -9))}});
  EXPECT_EQ(failed.versions, std::nullopt);
  ASSERT_NE(failed.error->underlyingError(), nullptr);
  EXPECT_EQ(failed.error->underlyingError()->code(), -9);

  // With the service gone, the scripted reply no longer matters and the result stems from the lost
  // connection. This has to stay the last step, since later downloads in this test would end the
  // same way.
  service.kill();
  EXPECT_EQ(download({}).result, ZVDownloadVyxError);
}

// A reply reaches the callback as its bare number with a null error, even when that number is not
// zero, like 3 here. The error appears once the connection itself fails, together with result 1.
TEST_F(SoftwareLookupTest, ACancelHasAnErrorOnlyForAFailure) {
  const test::Inbox<std::pair<ZVCancelDownloadResult, Ref<Error>>> cancels;
  answerWith({{"Result", 3}});
  ZVSoftwareLookupCancelDownload(cancels.callback());
  EXPECT_THAT(cancels.take(), testing::Pair(3, nullptr));

  service.kill();
  ZVSoftwareLookupCancelDownload(cancels.callback());
  const auto [result, failure] = cancels.take();
  EXPECT_EQ(result, 1);
  EXPECT_EQ(failure->localizedDescription(),
            "During software lookup: Cancel of download had VYX error.");
}

TEST_F(SoftwareLookupTest, FiltersTravelWithTheirLocalDays) {
  answerWith({});
  // Without filters, the parameters hold no keys for them, not even empty ones.
  query();
  EXPECT_EQ(sent(),
            (Dictionary{{"messageAction", 31},
                        {"QueryParams", test::blob(Dictionary{{"includeSupervised", true}})}}));

  // Both dates count seconds from 2001-01-01 00:00 UTC. In the suite's zone, Date(0) is 10:00 on
  // that day, and 15 hours later it is 01:00 on the next, so the second filter must read
  // 2001-01-02. Formatting in UTC would give the first day twice.
  query({"P", "17", "D", Date(0), Date(15 * 3600)});
  EXPECT_EQ(test::unpacked(sent()["QueryParams"]),
            Value(Dictionary{{"includeSupervised", true},
                             {"platformExactMatch", "P"},
                             {"versionPrefix", "17"},
                             {"supportedDevicePrefix", "D"},
                             {"postedBefore", "2001-01-01"},
                             {"notExpiredBefore", "2001-01-02"}}));
  EXPECT_TRUE(log.contains("[_ZVsendLrqQuerySync] Setting postedBeforeString: 2001-01-01"));
}

TEST_F(SoftwareLookupTest, AnUnfitFilterStopsTheQuery) {
  const Value none;
  // The position of the bad value decides which reason is expected; the absent values before it
  // are acceptable. The last two cases have the right type but fail later: a date too far off to
  // be formatted, and a string that is not valid UTF-8.
  const std::pair<std::array<Value, 5>, std::string> cases[] = {
      {{7}, "for platform match was not a string."},
      {{none, 7}, "for ProductVersion match was not a string."},
      {{none, none, Date()}, "for SupportedDevices match was not a string."},
      {{none, none, none, "2001-01-01"}, "for PostingDate limit was not a date."},
      {{none, none, none, none, Date(1e300)},
       "for ExpirationDate limit could not be formatted as yyyy-MM-dd."},
      {{"\xff"}, "could not be encoded."},
  };
  for (const auto& [filters, reason] : cases) {
    EXPECT_EQ(query(filters), std::nullopt);
    EXPECT_EQ(error->code(), 8);
    EXPECT_EQ(error->localizedDescription(),
              "Query for software lookup failed as the filter " + reason);
  }
  // The filters are checked before anything is sent, so none of the cases reaches the service.
  EXPECT_EQ(service.requestCount(), 0);
}

TEST_F(SoftwareLookupTest, AQueryKeepsTheEntriesThatAreDictionaries) {
  // The stray string is dropped, but the empty dictionary counts as an entry and stays.
  answerWithEntries(Array{Dictionary{{"a", 1}}, "stray", Dictionary()});
  EXPECT_THAT(query().value(), ElementsAre(Dictionary{{"a", 1}}, Dictionary()));
  // Entries that are no array at all still make a successful query with an empty list, unlike the
  // failing Result below, which gives no list.
  answerWithEntries("stray");
  EXPECT_TRUE(query().value().empty());
  EXPECT_EQ(error, nullptr);

  answerWith({{"Result", 3}});
  EXPECT_EQ(query(), std::nullopt);
  EXPECT_EQ(error->localizedDescription(), "During software lookup: Query failed.");
}

TEST_F(SoftwareLookupTest, VersionsAreDistinctAndNewestFirst) {
  Array entries;
  // Versions compare number by number, so 17.10 comes before 17.9, which a plain text comparison
  // would reverse. The repeated 17.1 appears once, and 18 is left out because it is a number and
  // not a string.
  for (const Value& version : Array{"17.1", "9.3", "17.10", 18, "16.7", "17.1", "17.9"}) {
    entries.append(Dictionary{{"ProductVersion", version}});
  }
  answerWithEntries(entries);
  EXPECT_THAT(ZVSoftwareLookupQueryVersionsOnly(false, {}, {}, {}, {}, {}),
              ElementsAre("17.10", "17.9", "17.1", "16.7", "9.3"));
  // The service still sends the same entries, so it is the client that narrows them down to the
  // prefix.
  EXPECT_THAT(ZVSoftwareLookupQueryVersionsOnly(false, {}, "16", {}, {}, {}), ElementsAre("16.7"));
}

}  // namespace
}  // namespace orvane
