/*
 * Checks status records and the notifications and progress nested in them: their texts and
 * dictionaries, archiving, decoding, copying, and replacing the progress while another thread
 * reads it. fullStatus builds a record with most fields set, and records made from nothing show
 * the fallbacks. The one-line summary, the multi-line description and the summary dictionary are
 * compared separately, because each words a missing value in its own way.
 */
#include "orvane/autoasset/records/status.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/brindle/support.h"
#include "tests/support/forged.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

// What is left out matters as much as what is set: with no build and no maximum OS version among
// the attributes, the texts must show their fallbacks. The 1 among the prerequisite builds is not
// a string and must be skipped, which leaves "a,b".
Ref<ZVAutoAssetStatus> fullStatus() {
  const auto notifications = ZVAutoAssetNotifications::init();
  notifications->assetPurged = true;
  return ZVAutoAssetStatus::initWithAssetSelector({
      .assetSelector = ZVAutoAssetSelector::initForAssetType("T", "S", "2"),
      .notifications = notifications,
      .availableForUseAttributes = Dictionary{{"AssetFormat", 5},
                                              {"_MinOSVersion", "9"},
                                              {"PrerequisiteAssetBuilds", Array{"a", 1, "b"}}},
      .neverBeenLocked = true,
      .downloadProgress = ZVAutoAssetProgress::init(),
      .downloadedNetworkBytes = 1,
      .downloadedFilesystemBytes = 2,
      .downloadedAsPatch = true,
      .patchedFromBaseSelector = ZVAutoAssetSelector::initForAssetType("T", "S", "1"),
      .patchedFromBaseFilesystemBytes = 3,
      .stagedPriorToAvailable = true,
      .stagedFromOSVersion = "os",
      .currentLockUsage = Dictionary{{"r", 2}},
      .newerVersionError = Error::make("D", 4),
  });
}

TEST(Notifications, RegistrationNamesEndInTheNotification) {
  // The type comes first, then the specifier if there is one, and the notification last. A missing
  // type still takes its place as (null), whereas a missing specifier drops out together with its
  // separator.
  EXPECT_EQ(ZVAutoAssetNotifications::notifyRegistrationName("N", "T"),
            "com.torvex.Orvane.AutoAssetNotification^T^N");
  EXPECT_EQ(ZVAutoAssetNotifications::notifyRegistrationName("N", std::nullopt, "S"),
            "com.torvex.Orvane.AutoAssetNotification^(null)^S^N");
}

TEST(Progress, ComparesItsTimeAsADouble) {
  const auto progress = ZVAutoAssetProgress::init();
  // 0.1 has no exact binary form, and its float and double values differ, so equality after the
  // round trip fails if the time is narrowed anywhere on the way.
  progress->expectedTimeRemainingSecs = 0.1;
  EXPECT_TRUE(progress->isEqual(test::roundTrip(progress)));
  // NaN never equals itself. The record can therefore equal itself only by identity, while its
  // copy, compared by value, is unequal.
  progress->expectedTimeRemainingSecs = std::nan("");
  EXPECT_TRUE(progress->isEqual(progress));
  EXPECT_FALSE(progress->isEqual(progress->copy()));
}

TEST(Status, SummarySurvivesTheArchive) {
  const auto status = fullStatus();
  // The error text is taken from checkedSummary, so this test does not depend on its wording. The
  // five entries after it are read out of availableForUseAttributes.
  EXPECT_EQ(
      test::roundTrip(status)->summary(),
      "[assetSelector:type:T|specifier:S|version:2"
      "|notifications:discovered:N|checkFail:N|avail:N|revoked:N|usageCheck:N|spaceCritical:N|purged:Y|pending:N|progress:N|abandoned:N"
      "|availableForUseAttributes:Y|newerVersionAttributes:N|neverBeenLocked:Y|downloadUserInitiated:N"
      "|downloadProgress:expectedBytes:0|writtenBytes:0|stalled:N|timeRemainingSecs:0.000000"
      "|downloadedNetworkBytes:1|downloadedFilesystemBytes:2|downloadedAsPatch:Y"
      "|patchedFromBaseSelector:type:T|specifier:S|version:1|patchedFromBaseBytes:3"
      "|patchingAttempted:N|stagedPriorToAvailable:Y|stagedFromOSVersion:os|stagedFromBuildVersion:N"
      "|currentLockUsage:{r:2}|availableForUseError:N|patchingAttemptError:N|newerVersionError:" +
          checkedSummary(status->newerVersionError) +
          "|assetFormat:Rillpak|assetBuild:Missing|minOSVersion:9|maxOSVersion:N|prerequisiteAssetBuilds:a,b]");
}

TEST(Status, DescriptionHasALineForEachValue) {
  // An archive without any keys still decodes to a record instead of failing. Labels are
  // right-aligned to 32 columns: 19 spaces before the 13 letters of assetSelector, two before the
  // 30 of patchedFromBaseFilesystemBytes.
  const std::string bare = test::decodedFrom<ZVAutoAssetStatus>({})->description();
  EXPECT_EQ(std::ranges::count(bare, '\n'), 20);
  EXPECT_TRUE(bare.starts_with("                   assetSelector: (null)\n")) << bare;
  EXPECT_THAT(bare, HasSubstr("\n  patchedFromBaseFilesystemBytes: 0\n"));
  EXPECT_THAT(fullStatus()->description(), EndsWith("\n         prerequisiteAssetBuilds: a,b\n"));
}

TEST(Status, SummaryDictionaryHasFallbacksOfItsOwn) {
  const Dictionary full = fullStatus()->newSummaryDictionary();
  // The full record has seven more keys than the bare one below, so absent values may leave their
  // key out. The fallbacks are longer than in the summary, which prints Missing and N for the same
  // two attributes.
  EXPECT_EQ(full.size(), 25U);
  EXPECT_EQ(full["assetBuild"], "VALUE-SHOULD-BE-DEFINED-BUT-MISSING");
  EXPECT_EQ(full["maxOSVersion"], "NO");
  EXPECT_EQ(full["notifications"]["assetPurged"], "YES");

  const Dictionary bare = ZVAutoAssetStatus::initWithAssetSelector({})->newSummaryDictionary();
  EXPECT_EQ(bare.size(), 18U);
  // Missing lock usage becomes an empty dictionary, and a missing error becomes "NO"; neither key
  // is dropped.
  EXPECT_EQ(bare["currentLockUsage"], Dictionary());
  EXPECT_EQ(bare["availableForUseError"], "NO");
}

TEST(Status, LockUsageTextTakesAnyDictionary) {
  const auto text = [](std::optional<Dictionary> usage) {
    return ZVAutoAssetStatus::newCurrentLockUsageSummary(
        ZVAutoAssetStatus::initWithAssetSelector({.currentLockUsage = usage}));
  };
  // No usage gives no text at all, while an empty usage gives "{}".
  EXPECT_EQ(text(std::nullopt), std::nullopt);
  EXPECT_EQ(text(Dictionary()), "{}");
  // A key that is not a string prints as "?", and a count that is not a number prints as 0.
  // Negative counts are kept.
  EXPECT_EQ(text(Dictionary{{7, 1}, {"a", "many"}, {"b", -2}}), "{?:1,a:0,b:-2}");
  EXPECT_EQ(ZVAutoAssetStatus::newCurrentLockUsageSummary(nullptr), std::nullopt);
}

TEST(Status, AttributeReaderTouchesNothingWithoutAttributes) {
  const auto status = ZVAutoAssetStatus::initWithAssetSelector({});
  OptionalString format = "preset";
  OptionalString builds = "preset";
  // The null pointers stand for values the caller does not want. Without attributes the outputs
  // keep what they held, so a caller must initialise them.
  status->getAvailableForUseAttributesAssetFormat(&format, nullptr, nullptr, nullptr, &builds);
  EXPECT_EQ(builds, "preset");

  // Once there are attributes, outputs are overwritten even when nothing usable is found: neither
  // 1 nor 2 is a string, so builds loses its preset value.
  status->availableForUseAttributes =
      Dictionary{{"AssetFormat", "F"}, {"PrerequisiteAssetBuilds", Array{1, 2}}};
  status->getAvailableForUseAttributesAssetFormat(&format, nullptr, nullptr, nullptr, &builds);
  EXPECT_EQ(format, "F");
  EXPECT_EQ(builds, std::nullopt);
}

TEST(Status, CopyHasItsOwnRecordsAndSharesErrors) {
  const auto status = fullStatus();
  const auto copy = status->copy();
  EXPECT_EQ(copy->summary(), status->summary());
  // These compare references, not contents. Changing a nested record of the copy must not show in
  // the source, whereas the error object is shared by both.
  EXPECT_NE(copy->assetSelector, status->assetSelector);
  EXPECT_NE(copy->notifications, status->notifications);
  EXPECT_NE(copy->downloadProgress(), status->downloadProgress());
  EXPECT_NE(copy->patchedFromBaseSelector, status->patchedFromBaseSelector);
  EXPECT_EQ(copy->newerVersionError, status->newerVersionError);
}

// A value of the wrong class fails the whole decode instead of being dropped. This reaches into
// containers too: a Date inside the usage dictionary is enough.
TEST(Status, RefusedValueFailsTheDecode) {
  EXPECT_EQ(test::decodedFrom<ZVAutoAssetStatus>({{"assetSelector", ZVAutoAssetProgress::init()}}),
            nullptr);
  EXPECT_EQ(test::decodedFrom<ZVAutoAssetStatus>({{"currentLockUsage", Dictionary{{"r", Date()}}}}),
            nullptr);
}

// The progress is reached through a getter and setter because it may change during a copy or an
// archive; readers must find either the old or the new object, never null. The writer is declared
// after status and joins in its destructor, so even a failed ASSERT, which returns at once, cannot
// leave it using a destroyed reference.
TEST(Status, ProgressMayBeReplacedWhileItIsRead) {
  const auto status = fullStatus();
  const std::jthread writer([&status] {
    for (int i = 0; i < 200; ++i) {
      status->setDownloadProgress(ZVAutoAssetProgress::init());
    }
  });
  for (int i = 0; i < 200; ++i) {
    ASSERT_NE(status->copy()->downloadProgress(), nullptr);
    ASSERT_TRUE(archive(status));
  }
}

}  // namespace
}  // namespace orvane
