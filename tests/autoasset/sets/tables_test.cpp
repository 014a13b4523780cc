#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "orvane/autoasset/sets/instance_descriptor.h"
#include "orvane/autoasset/sets/lock_tracker.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

using Descriptor = ZVAutoAssetSetInstanceDescriptor;
using Tracker = ZVAutoAssetSetLockTracker;
using testing::HasSubstr;

TEST(SetLockTracker, PrintsInEveryForm) {
  auto tracker =
      Tracker::initForClientLockReason(ZVAutoAssetLockReason::initForClientName("c", "r"), nullptr);
  EXPECT_EQ(tracker->firstLockTimestamp, tracker->lastRefreshTimestamp);
  tracker->continueCount = 7;
  tracker->firstLockTimestamp = Date(0);
  tracker->lastRefreshTimestamp.reset();
  tracker = test::roundTrip(tracker)->copy();

  EXPECT_EQ(
      tracker->summary(),
      "clientReason:client:c|reason:r|policy:NONE|locks active:1, max:1, total:1|continues:7|first:2001-01-01 00:00:00 +0000|last:(null)");
  EXPECT_EQ(tracker->description(), R"(>>>
        clientLockReason: client:c|reason:r
         lockUsagePolicy: NONE
         activeLockCount: 1
        maximumLockCount: 1
          totalLockCount: 1
           continueCount: 7
      firstLockTimestamp: 2001-01-01 00:00:00 +0000
    lastRefreshTimestamp: (null)
<<<])");

  tracker->lockUsagePolicy = ZVAutoAssetSetPolicy::init();
  Dictionary columns = Tracker::summaryNewMaxColumnStrings();
  tracker->summaryBuildMaxColumnStrings(columns);
  EXPECT_EQ(
      Tracker::summaryPaddedHeader(columns),
      "clientLockReason |lockUsagePolicy      |activeLockCount|maximumLockCount|totalLockCount|continueLockCount|firstLockTimestamp       |lastRefreshTimestamp");
  EXPECT_EQ(
      test::roundTrip(tracker)->summaryPadded(columns),
      "client:c|reason:r|user:N|allOtherBool:N|              1|               1|             1|                7|2001-01-01 00:00:00 +0000|                    ");
}

TEST(SetInstanceDescriptor, PrintsInEveryForm) {
  const auto descriptor = test::roundTrip(Descriptor::initForClientDomainName({
      .clientDomainName = "a.rather.long.domain",
      .assetSetIdentifier = "s",
      .isFullyDownloaded = true,
      .downloadedNetworkBytes = 5,
      .downloadedFilesystemBytes = -6,
      .stagedPriorToAvailable = true,
  }));
  EXPECT_EQ(
      descriptor->summary(),
      "[clientDomainName:a.rather.long.domain, assetSetIdentifier:s, numAtomicInstanceEntries:0, fullyDownloaded:Y, neverBeenLocked:N, userInitiated:N, networkBytes:5, fsBytes:-6, stagedPrior:Y]");
  EXPECT_EQ(descriptor->description(), R"(>>>
                clientDomainName: a.rather.long.domain
              assetSetIdentifier: s
           atomicInstanceEntries: 0 entry
                 fullyDownloaded: Y
                 neverBeenLocked: N
                   userInitiated: N
          downloadedNetworkBytes: 5
       downloadedFilesystemBytes: -6
          stagedPriorToAvailable: Y
<<<])");

  Dictionary columns = Descriptor::newMaxColumnStrings();
  descriptor->buildMaxColumnStrings(columns);
  EXPECT_EQ(
      Descriptor::paddedHeader(columns),
      "clientDomainName    |assetSetIdentifier|atomicInstanceEntries|isFullyDownloaded|neverBeenLocked|downloadUserInitiated|downloadedNetworkBytes|downloadedFilesystemBytes|stagedPriorToAvailable");
  EXPECT_EQ(
      descriptor->padded(columns),
      "a.rather.long.domain|s                 |                     |YES              |NO             |NO                   |5                     |-6                       |YES                   ");
  EXPECT_EQ(Descriptor::paddedBanner({}), "||||||||");
}

TEST(SetInstanceDescriptor, ListsItsEntriesWhenAsked) {
  const auto entry = std::make_shared<ZVAutoAssetSetAtomicEntry>();
  const auto descriptor = test::roundTrip(
      Descriptor::initForClientDomainName({.atomicInstanceEntries = std::vector{entry, entry}}));
  EXPECT_THAT(descriptor->description(), HasSubstr("atomicInstanceEntries: 2 entries\n"));
  EXPECT_THAT(descriptor->description(true), HasSubstr("fullAssetSelector:N|assetID:N|"));
  EXPECT_THAT(descriptor->padded({}), HasSubstr("fullAssetSelector:N|assetID:N|"));
}

}  // namespace
}  // namespace orvane
