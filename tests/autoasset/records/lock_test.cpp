/*
 * Checks the texts, padded tables and archive form of locks and lock trackers. Trackers with known
 * contents are decoded from a set of keys, which avoids the initialiser and its current time. A
 * table takes three steps: start a dictionary of column strings, let each tracker widen it, then
 * print header, banner and rows with it. A row printed before the last tracker has been measured
 * could be too narrow for the rest.
 */
#include "orvane/autoasset/records/lock.h"

#include <gtest/gtest.h>

#include "orvane/autoasset/records/lock_tracker.h"
#include "platform/brindle/support.h"
#include "tests/support/forged.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

using Tracker = ZVAutoAssetLockTracker;

Ref<Tracker> busyTracker() {
  // There is no lockUsagePolicy, so the texts show NONE for it. The dates count seconds from the
  // start of 2001, which makes Date(60) one minute past midnight.
  return test::decodedFrom<Tracker>({
      {"clientLockReason", ZVAutoAssetLockReason::initForClientName("c", "reason")},
      {"clientProcessName", "proc"},
      {"clientProcessID", 42},
      {"activeLockCount", 2},
      {"maximumLockCount", 3},
      {"totalLockCount", 4},
      {"continueLockCount", 5},
      {"firstLockTimestamp", Date(0)},
      {"lastRefreshTimestamp", Date(60)},
  });
}

TEST(LockTracker, StartsAsOneLock) {
  const auto tracker = Tracker::initForClientLockReason(nullptr, nullptr);
  // The initialiser stamps the tracker itself, so the expected text has to borrow the time from
  // it. The same text must also serve as the last refresh.
  const std::string now = tracker->firstLockTimestamp.value().description();
  EXPECT_EQ(
      tracker->summary(),
      "clientReason:(null)|clientProcess:N|policy:NONE|locks active:1, max:1, total:1|continues:0|first:" +
          now + "|last:" + now);
}

TEST(LockTracker, Texts) {
  const auto tracker = busyTracker()->copy();
  EXPECT_EQ(
      tracker->summary(),
      "clientReason:client:c|reason:reason|clientProcess:proc(42)|policy:NONE|locks active:2, max:3, total:4|continues:5|first:2001-01-01 00:00:00 +0000|last:2001-01-01 00:01:00 +0000");
  EXPECT_EQ(tracker->description(),
            ">>>\n"
            "        clientLockReason: client:c|reason:reason\n"
            "       clientProcessName: proc\n"
            "         clientProcessID: 42\n"
            "         lockUsagePolicy: NONE\n"
            "         activeLockCount: 2\n"
            "        maximumLockCount: 3\n"
            "          totalLockCount: 4\n"
            "           continueCount: 5\n"
            "      firstLockTimestamp: 2001-01-01 00:00:00 +0000\n"
            "    lastRefreshTimestamp: 2001-01-01 00:01:00 +0000\n"
            "<<<]");

  // This many seconds lie far outside the calendar, and the dictionary must still be built.
  tracker->lastRefreshTimestamp = Date(1e300);
  const Dictionary dictionary = tracker->newSummaryDictionary();
  EXPECT_EQ(dictionary["clientLockReason"]["lockReason"], "reason");
  EXPECT_EQ(dictionary["continueLockCount"], 5);
  EXPECT_EQ(dictionary["firstLockTimestamp"], Date(0).formatted("yyyy-MM-dd HH:mm:ss"));
  EXPECT_EQ(dictionary.size(), 8U);
}

TEST(PaddedTable, ColumnsGrowToTheirWidestCell) {
  const auto busy = busyTracker();
  const auto bare = test::decodedFrom<Tracker>({});
  Dictionary columns = Tracker::summaryNewMaxColumnStrings();
  // The widest cell wins, be it a title or a value. The title clientLockReason has 16 characters
  // but client:c|reason:reason has 22, so title, banner and the short NONE all fill 22. The lock
  // counts are set to the right, the other cells to the left.
  busy->summaryBuildMaxColumnStrings(columns);
  bare->summaryBuildMaxColumnStrings(columns);

  EXPECT_EQ(
      Tracker::summaryPaddedHeader(columns) + "\n" + Tracker::summaryPaddedBanner(columns) + "\n" +
          busy->summaryPadded(columns) + "\n" + bare->summaryPadded(columns),
      "clientLockReason      |clientProcessName|clientProcessID|lockUsagePolicy|activeLockCount|maximumLockCount|totalLockCount|continueLockCount|firstLockTimestamp       |lastRefreshTimestamp     \n"
      "======================|=================|===============|===============|===============|================|==============|=================|=========================|=========================\n"
      "client:c|reason:reason|proc             |42             |NONE           |              2|               3|             4|                5|2001-01-01 00:00:00 +0000|2001-01-01 00:01:00 +0000\n"
      "NONE                  |NONE             |0              |NONE           |              0|               0|             0|                0|                         |                         ");
}

TEST(PaddedTable, ColumnWithoutAWidthPadsNothing) {
  // A width is the length of a string, so the number 1234567 gives none and "www" gives three. A
  // column missing from the dictionary has no width either: its banner is empty and its cell is
  // printed unpadded.
  const Dictionary columns{{"clientProcessName", 1234567}, {"activeLockCount", "www"}};
  EXPECT_EQ(Tracker::summaryPaddedBanner(columns), "||||===|||||");
  EXPECT_EQ(test::decodedFrom<Tracker>({})->summaryPadded(columns), "NONE|NONE|0|NONE|  0|0|0|0||");
}

TEST(PaddedTable, PaddingCountsUtf16Units) {
  // The text is filled up to the length of the reference, and the last piece of padding may be
  // cut. From x to hello takes 4 units, which is ab twice; from x to four takes 3, which is aba.
  // An emoji takes 2 units, so two of them make 4 and é gets 3 dots, while a padding emoji cut in
  // half ends in U+FFFD.
  const struct {
    const char* text;
    const char* reference;
    const char* padding;
    bool isBefore;
    const char* padded;
  } cases[] = {
      {"x", "hello", "ab", false, "xabab"},
      {"x", "four", "ab", true, "abax"},
      {"hello!", "hi", " ", true, "hello!"},
      {"x", "hello", "", true, "x"},
      {"é", "😀😀", "·", false, "é···"},
      {"x", "four", "😀", false, "x😀\uFFFD"},
      {"x", "four", "\x80\x80", false, "x\x80\x80\uFFFD"},
  };
  for (const auto& [text, reference, padding, isBefore, padded] : cases) {
    EXPECT_EQ(Tracker::summaryPaddedString(text, reference, padding, isBefore), padded);
  }
}

TEST(Lock, ArchiveKeepsTrackersButNotAttributes) {
  const auto lock =
      ZVAutoAssetLock::initForSelector(ZVAutoAssetSelector::initForAssetType("T", "S", "1"),
                                       Url::fileUrl("/a"), Dictionary{{"k", 1}});
  EXPECT_EQ(lock->description(), "selector:type:T|specifier:S|version:1|localURL:/a|attributes:" +
                                     safeSummary(Dictionary{{"k", 1}}) +
                                     "|inhibitedRemoval:N|reasons:" + safeSummary(Dictionary()));

  lock->inhibitedFromEmergencyRemoval = true;
  lock->lockReasons->set("r", busyTracker());
  const auto decoded = test::roundTrip(lock);
  EXPECT_TRUE(decoded->inhibitedFromEmergencyRemoval);
  // The attributes do not travel in the archive, though the lock was given some.
  EXPECT_EQ(decoded->assetAttributes(), std::nullopt);
  EXPECT_EQ(decoded->lockReasons.value()["r"].description(), busyTracker()->description());

  // One value of another class costs the whole dictionary: the good tracker under r is lost along
  // with the selector under s.
  lock->lockReasons->set("s", lock->fullAssetSelector());
  EXPECT_EQ(test::roundTrip(lock)->lockReasons, std::nullopt);
}

TEST(Lock, PrintsAPathThatIsNotUtf8AsItsUrl) {
  // The byte %ff is not valid UTF-8, so it cannot be shown as path text.
  const auto lock = ZVAutoAssetLock::initForSelector(nullptr, Url::parse("file:///%ff"), {});
  EXPECT_NE(lock->summary().find("|localURL:file:///%ff|"), std::string::npos);
}

}  // namespace
}  // namespace orvane
