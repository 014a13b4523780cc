#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "orvane/autoasset/control/set_overview.h"
#include "orvane/autoasset/control/set_summary.h"
#include "orvane/autoasset/control/summary.h"
#include "tests/support/forged.h"
#include "tests/support/log_capture.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

/// A report from the service with these fields and the counts 1 to 7.
template <class T>
Ref<T> reportWith(Dictionary fields) {
  int count = 0;
  for (const char* key :
       {"scheduledIntervalSecs", "scheduledRemainingSecs", "pushDelaySecs", "activeClientCount",
        "activeMonitorCount", "maximumClientCount", "totalClientCount"}) {
    fields.set(key, ++count);
  }
  return test::decodedFrom<T>(fields);
}

template <class T>
std::string headerAndRow(const Ref<T>& report) {
  Dictionary columns = T::summaryNewMaxColumnStrings();
  report->summaryBuildMaxColumnStrings(columns);
  return T::summaryPaddedHeader(columns) + "\n" + report->summaryPadded(columns);
}

Ref<ZVAutoAssetSummary> stagedJob() {
  return reportWith<ZVAutoAssetSummary>({
      {"assetSelector", ZVAutoAssetSelector::initForSetAtomicInstanceUUID("U")},
      {"assetRepresentation", 603},
      {"assetIsStaged", true},
      {"assetIsSecureOrvane", true},
      {"secureOrvaneIsPersonalized", true},
      {"secureOrvaneIsGrafted", true},
      {"secureOrvaneGraftPoint", "/g"},
      {"stageGroup", 2},
      {"targetOSKey", "9.1"},
  });
}

TEST(JobSummary, DisplayTextsShowOnlyWhatApplies) {
  using Texts = std::array<std::string, 7>;
  const std::pair<ZVAutoAssetSummary::Fields, Texts> cases[] = {
      {{.secureOrvaneIsPersonalized = true, .secureOrvaneIsPrePersonalized = true, .targetOS = "9"},
       {"NO", "N/A", "N/A", "N/A", "N/A", "N/A", "N/A"}},
      {{.assetIsSecureOrvane = true,
        .secureOrvaneIsPrePersonalized = true,
        .secureOrvaneIsGrafted = true},
       {"YES", "NO", "YES", "N/A", "N/A", "N/A", "N/A"}},
      {{.assetIsStaged = true, .assetIsSecureOrvane = true, .secureOrvaneIsPersonalized = true},
       {"YES", "YES", "N/A", "NO", "N/A", "UNKNOWN", "Unknown"}},
      {{.assetIsSecureOrvane = true,
        .secureOrvaneIsPersonalized = true,
        .secureOrvaneIsGrafted = true},
       {"YES", "YES", "N/A", "YES", "Unknown(error)", "N/A", "N/A"}},
  };
  for (const auto& [fields, expected] : cases) {
    Texts t;
    EXPECT_TRUE(ZVAutoAssetSummary::initWithAssetSelector(fields)->getStringsForSummaryProps(
        &t[0], &t[1], &t[2], &t[3], &t[4], &t[5], &t[6]));
    EXPECT_EQ(t, expected);
  }

  const test::LogCapture log;
  Texts t;
  EXPECT_FALSE(
      stagedJob()->getStringsForSummaryProps(&t[0], &t[1], &t[2], &t[3], &t[4], &t[5], nullptr));
  EXPECT_EQ(t, Texts());
  EXPECT_TRUE(log.contains("Invalid arguments passed to getStringsForSummaryProps"));
}

TEST(JobSummary, Texts) {
  const auto job = stagedJob();
  EXPECT_EQ(
      job->summary(),
      "asset(setAtomicInstanceUUID:U)[Staged]|patched:N|staged:Y|secureOrvane:YES|personalized:YES|prePersonalized:N/A|grafted:YES|graftPoint:/g|status:NONE|interval:1|remaining:2|pushDelay:3|clients:4|monitors:5|maxClients:6|totalClients:7|stageGroup:OPTIONAL|targetOSVersion:9.1");
  EXPECT_EQ(job->description(),
            ">>>\n"
            "                   assetSelector: setAtomicInstanceUUID:U\n"
            "             assetRepresentation: Staged\n"
            "                 assetWasPatched: N\n"
            "                   assetIsStaged: Y\n"
            "              assetIsSecureAsset: YES\n"
            "       secureAssetIsPersonalized: YES\n"
            "    secureAssetIsPrePersonalized: N/A\n"
            "           secureOrvaneIsGrafted: YES\n"
            "          secureOrvaneGraftPoint: /g\n"
            "           scheduledIntervalSecs: 1\n"
            "          scheduledRemainingSecs: 2\n"
            "                   pushDelaySecs: 3\n"
            "               activeClientCount: 4\n"
            "              activeMonitorCount: 5\n"
            "              maximumClientCount: 6\n"
            "                totalClientCount: 7\n"
            "                      stageGroup: OPTIONAL\n"
            "                 targetOSVersion: 9.1\n"
            "                       jobStatus: N\n"
            "<<<]");
  EXPECT_EQ(
      headerAndRow(job),
      "assetSelector          |assetRepresentation|assetWasPatched|assetIsStaged|assetIsSecureOrvane|secureOrvaneIsPersonalized|secureOrvaneIsPrePersonalized|secureOrvaneIsGrafted|secureOrvaneGraftPoint|jobStatus|scheduledIntervalSecs|scheduledRemainingSecs|pushDelaySecs|activeClientCount|activeMonitorCount|maximumClientCount|totalClientCount|stageGroup|targetOSKey\n"
      "setAtomicInstanceUUID:U|Staged             |N              |Y            |YES                |YES                       |N/A                          |YES                  |/g                    |NONE     |                    1|                     2|            3|                4|                 5|                 6|               7|  OPTIONAL|        9.1");

  job->jobStatus = ZVAutoAssetStatus::initWithAssetSelector({});
  EXPECT_THAT(test::roundTrip(job)->description(),
              EndsWith(": 9.1\n" + job->jobStatus->description() + "<<<]"));
}

TEST(JobSummary, SummaryDictionary) {
  const Dictionary dictionary = stagedJob()->newSummaryDictionary();
  EXPECT_EQ(dictionary.size(), 19U);
  EXPECT_EQ(dictionary["assetSelector"]["setAtomicInstanceUUID"], "U");
  EXPECT_EQ(dictionary["assetIsStaged"], "YES");
  EXPECT_EQ(dictionary["jobStatus"], Dictionary());
  EXPECT_EQ(dictionary["pushDelaySecs"], 3);
  EXPECT_EQ(dictionary["targetOSKey"], "9.1");
  EXPECT_FALSE(test::decodedFrom<ZVAutoAssetSummary>({})
                   ->newSummaryDictionary()["assetSelector"]
                   .isPresent());
}

TEST(SetSummary, Texts) {
  const auto job = reportWith<ZVAutoAssetSetSummary>({{"clientDomainName", "a.rather.long.domain"},
                                                      {"assetSetIdentifier", "set"},
                                                      {"assetSetRepresentation", 402}});
  EXPECT_EQ(
      job->summary(),
      "clientDomain:a.rather.long.domain|asset(set)[UNKNOWN]|status:NONE|interval:1|remaining:2|pushDelay:3|clients:4|monitors:5|maxClients:6|totalClients:7");
  EXPECT_EQ(
      job->description(),
      ">>>\n                clientDomainName: a.rather.long.domain\n              assetSetIdentifier: set\n          assetSetRepresentation: UNKNOWN\n           scheduledIntervalSecs: 1\n          scheduledRemainingSecs: 2\n                   pushDelaySecs: 3\n               activeClientCount: 4\n              activeMonitorCount: 5\n              maximumClientCount: 6\n                totalClientCount: 7\n                    setJobStatus: N\n<<<]");
  EXPECT_EQ(
      headerAndRow(job),
      "clientDomainName    |assetSetIdentifier|assetSetRepresentation|setJobStatus|scheduledIntervalSecs|scheduledRemainingSecs|pushDelaySecs|activeClientCount|activeMonitorCount|maximumClientCount|totalClientCount\n"
      "a.rather.long.domain|set               |UNKNOWN               |NONE        |                    1|                     2|            3|                4|                 5|                 6|               7");

  job->setJobStatus = test::decodedFrom<ZVAutoAssetSetStatus>({});
  EXPECT_THAT(test::roundTrip(job)->description(),
              EndsWith(": 7\n" + job->setJobStatus->description() + "<<<]"));
}

TEST(SetOverview, Texts) {
  using Overview = ZVAutoAssetSetOverview;
  const Value entry = test::decodedFrom<ZVAutoAssetSetEntry>({});
  const auto overview = reportWith<Overview>({{"clientDomainName", "d"},
                                              {"assetSetIdentifier", "set"},
                                              {"configuredAssetEntries", Array{entry, entry}},
                                              {"discoveredAtomicInstance", "new"}});
  EXPECT_EQ(
      overview->summary(),
      "clientDomain:d|assetIdentifier:set|numConfiguredEntries:2|latestDownloadedEntry:NONE|numDownloadedEntries:0|discoveredEntry:new|clients:4|monitors:5|maxClients:6|totalClients:7");
  EXPECT_EQ(
      overview->description(),
      ">>>\n                clientDomainName: d\n              assetSetIdentifier: set\n          configuredAssetEntries: 2 entries\n  latestDownloadedAtomicInstance: NONE\n        discoveredAtomicInstance: new\n       downloadedAtomicInstances: 0 entry\n               activeClientCount: 4\n              activeMonitorCount: 5\n              maximumClientCount: 6\n                totalClientCount: 7\n<<<]");
  EXPECT_THAT(
      overview->description(true),
      HasSubstr("configuredAssetEntries: " + Value(Array{entry, entry}).description() + "\n"));
  EXPECT_THAT(overview->description(true), HasSubstr("downloadedAtomicInstances: NONE\n"));

  const auto other =
      Overview::initWithDomainName({.clientDomainName = "a.rather.long.domain",
                                    .latestDownloadedAtomicInstance = "old",
                                    .downloadedAtomicInstances = std::vector<std::string>{"old"}});
  Dictionary columns = Overview::overviewNewMaxColumnStrings();
  other->overviewBuildMaxColumnStrings(columns);
  EXPECT_EQ(
      Overview::overviewPaddedBanner(columns) + "\n" + Overview::overviewPaddedHeader(columns) +
          "\n" + overview->overviewPadded(columns) + "\n" +
          test::roundTrip(other)->overviewPadded(columns),
      "====================|==================|======================|==============================|=========================|========================|=================|==================|==================|================\n"
      "clientDomainName    |assetSetIdentifier|configuredAssetEntries|latestDownloadedAtomicInstance|downloadedAtomicInstances|discoveredAtomicInstance|activeClientCount|activeMonitorCount|maximumClientCount|totalClientCount\n"
      "d                   |set               |2                     |NONE                          |NONE                     |new                     |                4|                 5|                 6|               7\n"
      "a.rather.long.domain|                  |0                     |old                           |1                        |NONE                    |                0|                 0|                 0|               0");
}

}  // namespace
}  // namespace orvane
