#include "orvane/autoasset/control/statistics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/forged.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

using Statistics = ZVAutoAssetControlStatistics;
using ByCommand = ZVAutoAssetControlStatisticsByCommand;
using BySize = ZVAutoAssetControlStatisticsBySize;

/// A record from the service whose counters are 1, 2, 3 and so on, in the order of `keys`.
template <class T>
Ref<T> numbered(std::initializer_list<const char*> keys) {
  Dictionary fields;
  for (const char* key : keys) {
    fields.set(key, fields.size() + 1);
  }
  return test::decodedFrom<T>(fields);
}

Ref<BySize> numberedSizes() {
  return numbered<BySize>({"patchedAssets", "patchedBytes", "fullAssets", "fullBytes"});
}

Ref<ByCommand> numberedCommands() {
  return numbered<ByCommand>({"interestInContent",
                              "checkForNewer",
                              "determineIfAvailable",
                              "currentStatus",
                              "lockContent",
                              "mapLockedContent",
                              "continueLockUsage",
                              "endLockUsage",
                              "endPreviousLocks",
                              "endAllPreviousLocks",
                              "eliminateAllForSelector",
                              "eliminateAllForAssetType",
                              "eliminatePromotedNeverLockedForSelector",
                              "stageDetermineAllAvailable",
                              "stageDownloadAll",
                              "stagePurgeAll",
                              "stageEraseAll",
                              "estimateEvictableBytesForSoftwareUpdate",
                              "suspendForSoftwareUpdate",
                              "resumeFromSoftwareUpdate",
                              "suspendResumeStatusForSoftwareUpdate"});
}

Ref<Statistics> sparseStatistics() {
  auto statistics = numbered<Statistics>(
      {"totalAutoAssetJobsStarted", "totalAutoJobsFinished", "totalStagerDetermineJobsStarted",
       "totalStagerDetermineJobsFinished", "totalStagerDownloadJobsStarted",
       "totalStagerDownloadJobsFinished", "totalResumedInFlightJobs", "totalSchedulerTriggeredJobs",
       "totalFailuresToStartJobs", "finishedJobSchedulerNetworkFailure",
       "finishedJobSchedulerNotNetworkRelated", "finishedJobClientNetworkFailure",
       "finishedJobClientNotNetworkRelated", "garbageCollectionTotalReclaimedSpace",
       "garbageCollectionReclaimedV2AssetCount", "garbageCollectionReclaimedV2AssetSpace",
       "garbageCollectionReclaimedMetadataBlockedCount",
       "garbageCollectionReclaimedMetadataBlockedSpace"});
  statistics->totalClientRepliesFailure = numberedCommands();
  statistics->previouslyDownloaded = numberedSizes();
  statistics->garbageCollectionPerformed = true;
  return test::roundTrip(statistics);
}

TEST(Statistics, ByteTexts) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0 bytes"},
      {1, "1 bytes"},
      {1023, "1023 bytes"},
      {1024, "1KB"},
      {1025, "1KB 1 byte"},
      {1 << 20, "1MB 0KB"},
      {1 << 30, "1GB 0MB 0KB"},
      {(5LL << 30) + (3 << 20) + 2048 + 7, "5GB 3MB 2KB 7 bytes"},
      {-1, "NEGATIVE -1 bytes"},
      {INT64_MIN, "NEGATIVE -9223372036854775808 bytes"},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(Statistics::allocStringForBytes(bytes), text);
  }
}

TEST(Statistics, TextsOfTheNestedRecords) {
  EXPECT_EQ(numberedSizes()->summary(),
            "[patchedAssets:1,patchedBytes:2,fullAssets:3,fullBytes:4]");
  EXPECT_EQ(
      numberedSizes()->description(),
      ">>>\n   patchedAssets: 1\n    patchedBytes: 2\n      fullAssets: 3\n       fullBytes: 4\n<<<]");
  EXPECT_EQ(
      numberedCommands()->summary(),
      "[interestInContent:1,checkForNewer:2,determineIfAvailable:3,currentStatus:4,lockContent:5,mapLockedContent:6,continueLockUsage:7,endLockUsage:8,endPreviousLocks:9,endAllPreviousLocks:10|eliminateAllForSelector:11|eliminateAllForAssetType:12|eliminatePromotedNeverLockedForSelector:13|stageDetermineAllAvailable:14,stageDownloadAll:15,stagePurgeAll:16,stageEraseAll:17,estimateEvictableBytesForSoftwareUpdate:18,suspendForSoftwareUpdate:19,resumeFromSoftwareUpdate:20,suspendResumeStatusForSoftwareUpdate:21]");
  EXPECT_THAT(numberedCommands()->description(),
              EndsWith("\n    suspendResumeStatusForSoftwareUpdate: 21\n<<<]"));
}

TEST(Statistics, RequestsRaiseTheirCounters) {
  const auto commands = ByCommand::init();
  for (const char* name :
       {"ZV-AUTO-STAGE:DOWNLOAD_GROUPS", "ZV-AUTO-STAGE:DOWNLOAD_ALL",
        "ZV-AUTO:MAP_LOCKED_CONTENT_TO_FARHOLD", "ZV-AUTO:CURRENT_STATUS", "ZV-AUTO:LOCK", ""}) {
    commands->incrementForClientRequestMessage(name);
  }
  commands->incrementForClientRequestMessage(std::nullopt);
  EXPECT_EQ(commands->stageDownloadAll, 2);
  EXPECT_EQ(commands->mapLockedContent, 1);
  EXPECT_EQ(commands->total(), 3);
}

TEST(Statistics, SumsSaturate) {
  const auto highest = Statistics::initWithInitialValue(INT64_MAX);
  highest->totalClientRequests->incrementForClientRequestMessage("ZV-AUTO:LOCK_CONTENT");
  EXPECT_EQ(highest->totalClientRequests->lockContent, INT64_MAX);
  EXPECT_EQ(highest->totalClientRequests->total(), INT64_MAX);
  EXPECT_THAT(
      highest->summary(),
      HasSubstr("|totalRemoved assets:9223372036854775807(8589934591GB 1023MB 1023KB 1023 bytes)"));
  EXPECT_THAT(Statistics::initWithInitialValue(INT64_MIN)->summary(),
              HasSubstr("|totalJobs started:-9223372036854775808,finished:-9223372036854775808|"));
}

TEST(Statistics, CopySharesNothing) {
  const auto statistics = Statistics::initWithInitialValue(7);
  statistics->totalStaged = nullptr;
  const auto copy = statistics->copy();
  EXPECT_EQ(copy->description(), statistics->description());
  EXPECT_NE(copy->totalDequeuedClientRequests, statistics->totalDequeuedClientRequests);
  EXPECT_NE(copy->totalRemoved, statistics->totalRemoved);
  EXPECT_EQ(copy->garbageCollectionTotalReclaimedSpace, 0);
  EXPECT_THAT(copy->summary(),
              EndsWith("|jobFinished schedNWFail:7,schedOther:7,clientNWFail:7,clientOther:7]"));
}

TEST(Statistics, SummaryCountsAbsentRecordsAsZeros) {
  EXPECT_EQ(
      sparseStatistics()->summary(),
      "[totalClient requests:0,success:0,failure:231,queued:0,dequeued:0"
      "|totalJobs started:9,finished:12|totalInFlight:7|totalScheduler:8|totalFailuresToStart:9"
      "|previouslyDownloaded assets:4(6 bytes)|totalDownloaded assets:0(0 bytes)"
      "|totalStaged assets:0(0 bytes)|totalUnstaged assets:0(0 bytes)"
      "|totalPromoted assets:0(0 bytes)|totalRemoved assets:0(0 bytes)"
      "|jobFinished schedNWFail:10,schedOther:11,clientNWFail:12,clientOther:13"
      "|garbageDetermined v2Assets:15(16 bytes),unlocked:0(0 bytes),lockedOverridable:0(0 bytes),"
      "lockedNeverRemove:0(0 bytes),staged:0(0 bytes),metadataBlocked:17(18 bytes),totalSpace:14 bytes]");
}

TEST(Statistics, TableKeepsItsColumns) {
  const std::string table = sparseStatistics()->description();
  EXPECT_THAT(
      table,
      StartsWith(
          ">>>\n"
          "Category                    Statistic                   Value\n"
          "=========================== =========================== ================================\n"
          "totalClientRepliesFailure            interestInContent: 1                               \n"));
  EXPECT_THAT(
      table,
      HasSubstr(
          "totalClientRepliesFailure     suspendResumeStatusForSU: 21                              \n"
          "\n"
          "autoJobs                     totalAutoAssetJobsStarted: 1\n"));
  EXPECT_THAT(table, HasSubstr("failuresToStartJobs           totalFailuresToStartJobs: 9\n"
                               "\n"
                               "previously           previouslyDownloadedPatchedAssets: 1\n"
                               "previously            previouslyDownloadedPatchedBytes: 2\n"
                               "previously              previouslyDownloadedFullAssets: 3\n"
                               "previously               previouslyDownloadedFullBytes: 4\n"
                               "\n"
                               "downloaded                totalDownloadedPatchedAssets: 0\n"));
  EXPECT_THAT(table, HasSubstr("finishedJobs        finishedJobClientNotNetworkRelated: 13\n"
                               "\n"
                               "garbageColection                             performed: Y\n"
                               "garbageColection                          reclaimSpace: N\n"
                               "garbageColection                   totalReclaimedSpace: 14 bytes\n"
                               "garbageColection                 reclaimedV2AssetCount: 15\n"));
  EXPECT_THAT(table,
              EndsWith("garbageColection         reclaimedMetadataBlockedSpace: 18 bytes\n<<<]"));
  // The head, one block with its empty line, the data rows, and the empty lines between their
  // groups.
  EXPECT_EQ(std::ranges::count(table, '\n'), 3 + 18 + 52 + 8);
}

}  // namespace
}  // namespace orvane
