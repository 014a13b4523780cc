/*
 * Checks the summaries of two policy records and what is left of them after an archive round trip.
 * Values from an initialiser differ from those decoded out of an empty archive, so both starting
 * points are tested.
 */
#include "orvane/autoasset/records/policy.h"

#include <gtest/gtest.h>

#include "orvane/autoasset/records/update_policy.h"
#include "tests/support/forged.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

TEST(Policy, SummaryFoldsItsFlagsWhenTheyAgree) {
  const auto policy = ZVAutoAssetPolicy::init();
  EXPECT_EQ(policy->description(),
            "user:N|waitNewestSecs:-1|allOtherBool:N|unlockAfterSecs:0|preventGCSecs:0");

  // With lockAcrossReboot on, the five flags other than userInitiated disagree and are written out
  // one by one. Once all five are on, they fold back into allOtherBool.
  policy->userInitiated = policy->lockAcrossReboot = true;
  policy->unlockAfterUsageSecs = 2;
  policy->preventGarbageCollectionSecs = 3;
  EXPECT_EQ(
      test::roundTrip(policy)->summary(),
      "user:Y|waitNewestSecs:-1|interestAcrossTerm:N|lock(AcrossTerm:N|AcrossReboot:Y|AcrossOTA:N|InhibitsRemoval:N)|unlockAfterSecs:2|preventGCSecs:3");

  policy->interestAcrossTermination = policy->lockAcrossTermination = true;
  policy->lockAcrossOTAUpdate = policy->lockInhibitsEmergencyRemoval = true;
  // A URL passes through the archive in this dictionary. The summary dictionary gives just YES in
  // its place.
  policy->additionalPolicyControl = Dictionary{{"where", Url::fileUrl("/a")}};
  EXPECT_EQ(
      test::roundTrip(policy)->description(),
      "user:Y|waitNewestSecs:-1|allOtherBool:Y|unlockAfterSecs:2|preventGCSecs:3(w/additional)|additional:\n" +
          Value(policy->additionalPolicyControl).description());
  EXPECT_EQ(policy->newSummaryDictionary()["additionalPolicyControl"], "YES");
}

TEST(Policy, MissingKeysDecodeToZeroRatherThanToTheDefaults) {
  // init() gives -1 here, so an archive without the key does not yield a default policy.
  EXPECT_EQ(test::decodedFrom<ZVAutoAssetPolicy>({})->waitForNewestSecs, 0);
  EXPECT_EQ(
      test::decodedFrom<ZVAutoAssetUpdatePolicy>({})->summary(),
      "[(null)(ALL-ASSET-TYPES)|checkForNewerInterval:DISABLED,newerFoundAutoDownloadJitter:DISABLED,blockIfBeforeFirstUnlock:N]");
}

TEST(UpdatePolicy, IntervalTexts) {
  // 90061 is 86400 + 3600 + 60 + 1, hence 1 day 01:01:01. Zero and below read as disabled, and the
  // plural starts at 172800, twice 86400.
  const std::pair<std::int64_t, const char*> cases[] = {
      {-5, "DISABLED"},
      {0, "DISABLED"},
      {59, "00:00:59"},
      {86399, "23:59:59"},
      {90061, "1 day 01:01:01"},
      {172799, "1 day 23:59:59"},
      {172800, "2 days 00:00:00"},
  };
  for (const auto& [seconds, text] : cases) {
    EXPECT_EQ(ZVAutoAssetUpdatePolicy::activityIntervalString(seconds), text);
  }
}

TEST(UpdatePolicy, ArchiveLeavesTheLimitsOut) {
  const auto policy = ZVAutoAssetUpdatePolicy::initUpdatePolicy("P", std::nullopt);
  // Needs a value before encoding, or its absence after decoding would prove nothing.
  policy->limitByNetworkType = "wired";
  policy->assetAudienceUUID = Uuid::random();

  const auto decoded = test::roundTrip(policy);
  EXPECT_EQ(
      decoded->description(),
      "[P(ALL-ASSET-TYPES)|checkForNewerInterval:7 days 00:00:00,newerFoundAutoDownloadJitter:00:10:00,blockIfBeforeFirstUnlock:N]");
  EXPECT_EQ(decoded->newSummaryDictionary()["newerFoundAutoDownloadJitterSecs"], "00:10:00");
  EXPECT_EQ(decoded->assetAudienceUUID, policy->assetAudienceUUID);
  EXPECT_FALSE(decoded->limitByNetworkType.isPresent());
}

}  // namespace
}  // namespace orvane
