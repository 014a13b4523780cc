/*
 * Checks how the records about asset sets compare, print, copy and archive. The usual path is to
 * build a record with a static initialiser, pass it through roundTrip, and compare the decoded
 * object with isEqual or its text with a literal, so a field lost on the way shows as a
 * difference. The expected strings are exact down to the separators, so a changed label or field
 * order breaks them. fullStatus supplies the well-filled status behind two of the three status
 * tests; the third builds a sparse one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "orvane/autoasset/sets/info_control.h"
#include "orvane/autoasset/sets/info_desire.h"
#include "orvane/autoasset/sets/info_end.h"
#include "orvane/autoasset/sets/info_found.h"
#include "orvane/autoasset/sets/info_instance.h"
#include "orvane/autoasset/sets/lock.h"
#include "orvane/autoasset/sets/lock_tracker.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

using std::nullopt;
using test::roundTrip;
using testing::HasSubstr;
using testing::StartsWith;
using Entry = ZVAutoAssetSetEntry;
using Status = ZVAutoAssetSetStatus;

Ref<Entry> entry(const char* specifier) { return Entry::initForAssetType("t", specifier); }

// The cases add a version, then the removal flag, then a key together with the flag. All share
// type t and specifier s with entry("s"), so the last expectation in the loop holds only if
// isEqual looks beyond those two members.
TEST(SetEntry, EachInitialiserFillsItsOwnFields) {
  const Data key(std::vector<std::uint8_t>{1});
  const std::pair<Ref<Entry>, const char*> cases[] = {
      {Entry::initForAssetType("t", "s", "1"), "|version:1|assetLockedInhibitsRemoval:N"},
      {Entry::initForAssetType("t", "s", true), "(any version)|assetLockedInhibitsRemoval:Y"},
      {Entry::initForAssetType("t", "s", key, true),
       "(any version)|decryption:Y|assetLockedInhibitsRemoval:Y"},
  };
  for (const auto& [made, rest] : cases) {
    EXPECT_EQ(made->description(), std::string("assetSelector:type:t|specifier:s") + rest);
    EXPECT_TRUE(made->isEqual(made->copy()));
    EXPECT_TRUE(made->isEqual(roundTrip(made)));
    EXPECT_FALSE(made->isEqual(entry("s")));
  }
  // Equal to itself but not to its own copy: isEqual has to accept the same object at once, yet
  // count members absent on both sides as unequal.
  const auto bare = std::make_shared<Entry>();
  EXPECT_TRUE(bare->isEqual(bare));
  EXPECT_FALSE(bare->isEqual(bare->copy()) || bare->isEqual(entry("s")) ||
               entry("s")->isEqual(bare));
}

TEST(SetTarget, EqualityNeedsEveryMemberAndTheSameOrder) {
  const auto make = &ZVAutoAssetSetTarget::initForMinTargetOSVersion;
  const std::vector entries{entry("a"), entry("b")};
  const auto target = make("1", "2", entries);
  EXPECT_EQ(target->summary(), "targetOSVersion:1..2|autoAssetEntries:2");
  EXPECT_TRUE(target->isEqual(roundTrip(target)));
  // Each target differs from 1..2 with [a, b] in one respect: the upper version, the order of the
  // entries, or the entries being null. The null list also has length two, so comparing sizes is
  // not enough and null elements must be tolerated.
  for (const auto& other :
       {make("1", "3", entries), make("1", "2", std::vector{entries[1], entries[0]}),
        make("1", "2", std::vector<Ref<Entry>>(2))}) {
    EXPECT_FALSE(target->isEqual(other));
  }
  for (const auto& partial : {make(nullopt, "2", entries), make("1", "2", nullopt)}) {
    EXPECT_TRUE(partial->isEqual(partial));
    EXPECT_FALSE(partial->isEqual(partial->copy()));
  }
}

// Archiving [a, null, b] gives back [a, b]. The list may shrink on the way, so a position in it
// means nothing to the receiver.
TEST(SetTarget, ANullEntryDoesNotTakeTheOthersWithIt) {
  const auto make = &ZVAutoAssetSetTarget::initForMinTargetOSVersion;
  const auto sent = make("1", "2", std::vector<Ref<Entry>>{entry("a"), nullptr, entry("b")});
  EXPECT_TRUE(roundTrip(sent)->isEqual(make("1", "2", std::vector{entry("a"), entry("b")})));
}

TEST(SetPolicy, NineFlagsTravelAndPrint) {
  auto policy = ZVAutoAssetSetPolicy::init();
  // This flag stands outside the nine: setting it leaves allOtherBool at N, and after roundTrip it
  // is false again.
  policy->preferCheckDownloadOverWiFi = true;
  EXPECT_EQ(policy->description(), "user:N|allOtherBool:N");

  // Four flags are on and five off, mixed in printed order, as with WhenBatteryLow:Y between
  // OnBattery:N and WhenCPUHigh:N. A flag stored under a neighbour's key would change the text.
  policy->userInitiated = policy->supportingShortTermLocks = true;
  policy->allowCheckDownloadWhenBatteryLow = policy->allowCheckDownloadOverCellular = true;
  policy = roundTrip(policy);
  EXPECT_FALSE(policy->preferCheckDownloadOverWiFi);
  EXPECT_EQ(
      policy->summary(),
      "user:Y||lockInhibitsRemoval:N|supportingShortTermLocks:Y|allowCheckDownload(OnBattery:N,WhenBatteryLow:Y,WhenCPUHigh:N,OverExpensive:N,OverCellular:Y)|blockCheckDownload:N|");

  // Turns on the other five, so all nine are true. The short description folds everything but
  // userInitiated into allOtherBool, and only its start is compared because the dictionary's own
  // text follows.
  policy->lockInhibitsEmergencyRemoval = policy->allowCheckDownloadOnBattery = true;
  policy->allowCheckDownloadWhenCPUHigh = policy->allowCheckDownloadOverExpensive = true;
  policy->blockCheckDownload = true;
  policy->additionalPolicyControl = Dictionary{{"k", Null()}};
  EXPECT_THAT(roundTrip(policy)->description(),
              StartsWith("user:Y|allOtherBool:Y(w/additional)|additional:\n"));
}

TEST(SetPayloads, ADesirePrintsOnlyTheWaitsThatApply) {
  // The fields are policy, reason, await, check wait, lock wait and progress. A wait of -101
  // prints nothing, so the first case shows neither label. One number can read differently per
  // wait: in the last case -3 stays -3 for the check but becomes NO_WAIT_NOT_PERSISTED for the
  // lock. byPolicy replaces policy and reason only when both are absent; with just one present,
  // the other prints as N.
  const std::pair<ZVAutoAssetSetInfoDesire::Fields, const char*> cases[] = {
      {{nullptr, nullopt, false, -101, -101, true}, "byPolicy|awaitDowload:N|progressDesired:Y"},
      {{nullptr, nullopt, true, 0, -101},
       "byPolicy|awaitDowload:Y|checkSecs:NO_WAIT,progressDesired:N"},
      {{nullptr, "r", false, -101, -2},
       "clientAssetSetPolicy:N|desireReason:r|awaitDowload:N|lockSecs:DEFAULT,progressDesired:N"},
      {{ZVAutoAssetSetPolicy::init(), nullopt, false, -3, -3},
       "clientAssetSetPolicy:user:N|allOtherBool:N|desireReason:N|awaitDowload:N|checkSecs:-3,lockSecs:NO_WAIT_NOT_PERSISTED,progressDesired:N"},
  };
  for (const auto& [fields, text] : cases) {
    EXPECT_EQ(roundTrip(ZVAutoAssetSetInfoDesire::initForClientAssetSetPolicy(fields))->summary(),
              text);
  }
}

TEST(SetPayloads, AbsentAndEmptyStayApart) {
  // A count of -1 prints as ALL and 0 as the number 0, so zero must not be treated as absent.
  const auto end = [](std::int64_t count) {
    return roundTrip(ZVAutoAssetSetInfoEnd::initWithLockReason("r", count))->summary();
  };
  EXPECT_EQ(end(-1), "endLockReason:r|endLockCount:ALL");
  EXPECT_EQ(end(0), "endLockReason:r|endLockCount:0");

  using Names = std::vector<std::string>;
  EXPECT_EQ(roundTrip(ZVAutoAssetSetInfoControl::initClearingAfter(false))->summary(),
            "clearingAfter:N, limitedToClientDomains:N limitedToSetIdentifiers:N");
  // The first list is present but empty and prints [], where the call above, given no lists,
  // printed N. Archiving has to preserve that difference.
  EXPECT_EQ(roundTrip(ZVAutoAssetSetInfoControl::initClearingAfter(true, Names(), Names{"a", "b"}))
                ->summary(),
            "clearingAfter:Y, limitedToClientDomains:[] limitedToSetIdentifiers:[a,b]");

  ZVAutoAssetSetInfoInstance::Fields fields{"d", "c", "p", 7, "s"};
  fields.frameworkInstanceUUID = Uuid::random();
  const auto describe = [&] {
    return roundTrip(ZVAutoAssetSetInfoInstance::initUsingClientDomain(fields))->description();
  };
  EXPECT_EQ(
      describe(),
      "domainName:d|clientName:c|processName:p|pid:7|setIdentifier:s|atomicInstance:N|entries:N(WhenTargeting:N)|" +
          fields.frameworkInstanceUUID->text());
  fields.atomicInstance = "i";
  fields.autoAssetEntries.emplace();
  fields.entriesWhenTargeting = std::vector{
      ZVAutoAssetSetTarget::initForMinTargetOSVersion("1", "2", std::vector{entry("a")})};
  // The dots stand for | and (, which are operators in a regular expression.
  EXPECT_THAT(
      describe(),
      testing::ContainsRegex(
          "atomicInstance:i.entries:0.WhenTargeting:1.*\nautoAssetEntries:\n.*\nentriesWhenTargeting:\n.*1..2.autoAssetEntries:1"));
}

TEST(SetProgress, TheRemainingTimeTravelsAsAFloat) {
  const auto progress = ZVAutoAssetSetProgress::init();
  progress->downloadedAssetCount = 1;
  progress->remainingAssetCount = 2;
  progress->totalExpectedBytes = 3;
  progress->totalWrittenBytes = 4;
  progress->isStalled = true;
  // 2.5 has an exact float form, so the decoded progress equals the one sent. 0.1 has none: it
  // comes back as roughly 0.1000000015, and isEqual allows no tolerance.
  progress->expectedTimeRemainingSecs = 2.5;
  EXPECT_EQ(
      progress->summary(),
      "downloadedCount:1|remainingAssetCount:2|expectedBytes:3|writtenBytes:4|stalled:Y|timeRemainingSecs:2.500000");
  EXPECT_TRUE(progress->isEqual(roundTrip(progress)));
  progress->expectedTimeRemainingSecs = 0.1;
  EXPECT_FALSE(progress->isEqual(roundTrip(progress)));
}

TEST(SetNotifications, RegistrationNamesEndInTheEvent) {
  EXPECT_EQ(ZVAutoAssetSetNotifications::notifyRegistrationName("E"),
            "com.torvex.Orvane.AutoAssetAtomicNotification^E");
  EXPECT_EQ(ZVAutoAssetSetNotifications::notifyRegistrationName("E", "S"),
            "com.torvex.Orvane.AutoAssetAtomicNotification^S^E");
}

// Similar fields get different values, such as cached and downloaded or the dates 1 to 4, so a
// mix-up shows in the text. The scheduler policy, the vending flag and both errors stay unset,
// which covers their N form.
Ref<Status> fullStatus() {
  const auto selector = ZVAutoAssetSelector::initForAssetType("t", "s", "1");
  const auto atomic = ZVAutoAssetSetAtomicEntry::initWithFullAssetSelector(
      selector, "id", Url::fileUrl("/a"), nullopt, true);
  const auto notifications = ZVAutoAssetSetNotifications::init();
  notifications->downloadedBecameIncomplete = true;
  // Designated initialisers must follow the declaration order of the fields. The last two
  // dictionaries hold values of unexpected types: under odd, a number where a dictionary belongs
  // and text where an array belongs, and for i2, text instead of a count.
  return Status::initStatusForClientDomain(
      "d", "s",
      {
          .configuredAssetEntries = std::vector{entry("a")},
          .atomicInstancesDownloaded = std::vector<std::string>{"i1", "i2", "i3"},
          .catalogCachedAssetSetID = "cached",
          .catalogDownloadedFromLive = Url::parse("https://a.example/"),
          .catalogLastTimeChecked = Date(1),
          .catalogPostedDate = Date(2),
          .newerAtomicInstanceDiscovered = "i4",
          .newerDiscoveredAtomicEntries = std::vector{atomic, atomic},
          .latestDownloadedAtomicInstance = "i3",
          .latestDownloadedAtomicInstanceFromPreSUStaging = true,
          .latestDowloadedAtomicInstanceEntries = std::vector{atomic},
          .previouslyVendedLockedAtomicInstance = "i2",
          .downloadedCatalogCachedAssetSetID = "downloaded",
          .downloadedCatalogDownloadedFromLive = Url::parse("https://b.example/"),
          .downloadedCatalogLastTimeChecked = Date(3),
          .downloadedCatalogPostedDate = Date(4),
          .currentNotifications = notifications,
          .currentNeedPolicy = ZVAutoAssetSetPolicy::init(),
          .stagerPolicy = ZVAutoAssetSetPolicy::init(),
          .haveReceivedLookupResponse = true,
          .downloadUserInitiated = true,
          .downloadProgress = ZVAutoAssetSetProgress::init(),
          .downloadedNetworkBytes = 5,
          .downloadedFilesystemBytes = 6,
          .currentLockUsage = Dictionary{{"odd", 1}, {"r", Dictionary{{"i1", 2}, {"i2", "?"}}}},
          .selectorsForStaging = Dictionary{{"k", Array{selector, selector}}, {"odd", "?"}},
      });
}

TEST(SetStatus, DescribesWhatSurvivesArchivingAndCopying) {
  // The expected times hold for UTC, so the zone is set before a date is formatted. Date counts
  // seconds from the start of 2001: Date(1) prints as 2001-01-01_00:00:01.
  setenv("TZ", "UTC", 1);
  const auto status = roundTrip(fullStatus())->copy();
  // Of the ill-typed values, the lock reason odd is left out, i2 is listed with a count of 0, and
  // the staging key odd counts 0 selectors beside the 2 of k.
  EXPECT_EQ(status->description(), R"(                                clientDomainName: d
                              assetSetIdentifier: s
                          configuredAssetEntries: 1
                       atomicInstancesDownloaded: 3
                         catalogCachedAssetSetID: cached
                       catalogDownloadedFromLive: https://a.example/
                          catalogLastTimeChecked: 2001-01-01_00:00:01
                               catalogPostedDate: 2001-01-01_00:00:02
                   newerAtomicInstanceDiscovered: i4
                    newerDiscoveredAtomicEntries: 2
                        latestDownloadedInstance: i3
                  latestDowloadedInstanceEntries: 1
  latestDownloadedAtomicInstanceFromPreSUStaging: Y
               downloadedCatalogCachedAssetSetID: downloaded
             downloadedCatalogDownloadedFromLive: https://b.example/
                downloadedCatalogLastTimeChecked: 2001-01-01_00:00:03
                     downloadedCatalogPostedDate: 2001-01-01_00:00:04
                            currentNotifications: discovered:N|availableForUse:N|lockUsageCheck:N|filesystemSpaceCritical:N|purged:N|downloadPending:N|downloadProgress:N|downloadAbandoned:N|downloadBecameIncomplete:Y
                               currentNeedPolicy: user:N|allOtherBool:N
                                 schedulerPolicy: N
                                    stagerPolicy: user:N|allOtherBool:N
                      haveReceivedLookupResponse: Y
           vendingAtomicInstanceForConfigEntries: N
                           downloadUserInitiated: Y
                                downloadProgress: downloadedCount:0|remainingAssetCount:0|expectedBytes:0|writtenBytes:0|stalled:N|timeRemainingSecs:0.000000
                          downloadedNetworkBytes: 5
                       downloadedFilesystemBytes: 6
                                currentLockUsage: {[lockReason:r atomicInstance:i1 lockCount:2],[lockReason:r atomicInstance:i2 lockCount:0]}
                             selectorsForStaging: {k:2,odd:0}
                            availableForUseError: N
                               newerVersionError: N
)");
  // A number in square brackets counts the entries of the instance before it: two for the newer
  // i4, one for the latest i3.
  EXPECT_THAT(
      status->summary(),
      StartsWith(
          "[domain:d|setID:s|config:1|AIs:3(newer:i4[2])(latest:i3[1])|lookupRsp:Y(forConfig:N)|user:Y|locks:{["));
  EXPECT_EQ(
      status->latestDowloadedAtomicInstanceEntries->front()->description(),
      "fullAssetSelector:type:t|specifier:s|version:1|assetID:id|localContentURL:Y|assetAttributes:N|inhibitedFromEmergencyRemoval:Y");
}

TEST(SetStatus, ACopyOwnsItsPoliciesAndLacksTheLocalProperties) {
  const auto status = fullStatus();
  // fullStatus passed this field to the initialiser and it is still unset, so it must be assigned
  // on the object before copy can be seen to drop it.
  EXPECT_FALSE(status->previouslyVendedLockedAtomicInstance);
  status->previouslyVendedLockedAtomicInstance = "i2";
  // Archiving loses this flag, so finding it in the copy shows that policies are not copied by way
  // of the archive.
  status->stagerPolicy->preferCheckDownloadOverWiFi = true;

  const auto copy = status->copy();
  EXPECT_FALSE(copy->previouslyVendedLockedAtomicInstance);
  EXPECT_TRUE(copy->stagerPolicy->preferCheckDownloadOverWiFi);
  EXPECT_NE(copy->stagerPolicy, status->stagerPolicy);
  EXPECT_NE(copy->currentNotifications, status->currentNotifications);
  EXPECT_NE(copy->downloadProgress(), status->downloadProgress());
}

TEST(SetStatus, PrintsWhateverIsMissingOrRefused) {
  // The lock usage holds an entry object, and the archive trip below costs the status its whole
  // usage dictionary, while the empty staging dictionary survives. The other fields around it
  // still arrive.
  const auto status = Status::initStatusForClientDomain(
      "d", nullopt,
      {
          .catalogPostedDate = Date(std::numeric_limits<double>::quiet_NaN()),
          .currentLockUsage = Dictionary{{"r", entry("not allowed here")}},
          .selectorsForStaging = Dictionary(),
          .newerVersionError = Error::make("domain", 42),
      });
  const auto found = roundTrip(ZVAutoAssetSetInfoFound::initForAssetSetIdentifier("s", status));
  EXPECT_THAT(
      found->description(),
      StartsWith(
          "assetSetIdentifier:s|currentSetStatus:[domain:d|setID:(null)|config:0|AIs:0(newer:N[0])(latest:N[0])|lookupRsp:N(forConfig:N)|user:N|locks:N]\n "));
  EXPECT_THAT(found->description(), HasSubstr(" currentNotifications: (null)\n"));
  EXPECT_THAT(found->description(), testing::ContainsRegex("newerVersionError: .*42"));
  // nullopt means there is no dictionary, or no status at all, whereas an empty dictionary gives
  // {}.
  EXPECT_EQ(Status::newCurrentLockUsageSummary(found->currentSetStatus()), nullopt);
  EXPECT_EQ(Status::newCurrentLockUsageDetailed(nullptr), nullopt);
  EXPECT_EQ(Status::newSelectorsForStagingSummary(found->currentSetStatus()), "{}");
  EXPECT_EQ(ZVAutoAssetSetInfoFound().description(),
            "assetSetIdentifier:(null)|currentSetStatus:(null)\n(null)");
}

TEST(SetLock, ItsReasonsCarrySetTrackersAndItsAttributesStayBehind) {
  const auto lock = ZVAutoAssetSetLock::initForSelector(nullptr, Url::fileUrl("/a"), Dictionary());
  // The tracker itself is blank. What matters is that its class is accepted when the reasons are
  // decoded, which the typed lookup below confirms by being non-null.
  lock->lockReasons->set("r", ZVAutoAssetSetLockTracker::initForClientLockReason(nullptr, nullptr));
  const auto decoded = roundTrip(lock);
  EXPECT_TRUE((*decoded->lockReasons)["r"].object<ZVAutoAssetSetLockTracker>());
  // The lock was given an empty dictionary as attributes, and the decoded one prints (null)
  // because attributes are not archived.
  EXPECT_THAT(
      decoded->description(),
      StartsWith("selector:(null)|localURL:/a|attributes:(null)|inhibitedRemoval:N|reasons:"));
}

}  // namespace
}  // namespace orvane
