/*
 * Builds payload records, sends them through the archive and back, and checks the text of what
 * comes out, which covers the decoded fields and the formatting at once. One test compares bytes
 * and failures instead, since an instance can keep its encoding for reuse and must not send an
 * outdated one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "orvane/autoasset/records/info_control.h"
#include "orvane/autoasset/records/info_desire.h"
#include "orvane/autoasset/records/info_end.h"
#include "orvane/autoasset/records/info_found.h"
#include "orvane/autoasset/records/info_instance.h"
#include "orvane/autoasset/records/info_listen.h"
#include "platform/archive/limits.h"
#include "tests/platform/archive/fixtures.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

using test::roundTrip;

TEST(Payloads, InstanceEndAndListen) {
  const Uuid uuid = Uuid::random();
  const auto instance = ZVAutoAssetInfoInstance::initForClientName({
      .autoAssetClientName = "client",
      .clientProcessName = "proc",
      .clientProcessID = 42,
      .clientAssetSelector = ZVAutoAssetSelector::initForAssetType("T", "S", "1"),
      .frameworkInstanceUUID = uuid,
  });
  EXPECT_EQ(roundTrip(instance)->description(),
            "client(type:T|specifier:S|version:1)proc:42|" + uuid.text());
  // With no fields given, the text keeps its punctuation and shows (null) for the missing parts
  // and 0 for the process ID.
  EXPECT_EQ(ZVAutoAssetInfoInstance::initForClientName({})->description(),
            "(null)((null))(null):0|(null)");

  EXPECT_EQ(roundTrip(ZVAutoAssetInfoEnd::initWithLockReason("r", -1))->description(),
            "r|endCount:-1");

  const auto flags = ZVAutoAssetNotifications::init();
  EXPECT_EQ(roundTrip(ZVAutoAssetInfoListen::initWithNotifications(flags))->description(),
            flags->summary());
  EXPECT_EQ(ZVAutoAssetInfoListen::initWithNotifications(nullptr)->description(), "(null)");
}

// A kept encoding must give the very bytes, and the very faults, of one made afresh.
TEST(Payloads, KeptInstanceEncodesAsAFreshOne) {
  const auto selector = ZVAutoAssetSelector::initForAssetType("T", "S");
  // The fields refer to the selector that is changed below, so kept and fresh records both see the
  // change.
  const ZVAutoAssetInfoInstance::Fields fields{
      .autoAssetClientName = "client",
      .clientProcessName = "proc",
      .clientProcessID = 42,
      .clientAssetSelector = selector,
      .frameworkInstanceUUID = Uuid::random(),
  };
  const auto kept = ZVAutoAssetInfoInstance::initForClientName(fields);
  kept->keepEncodedFields();
  const auto expectSame = [&](std::size_t levels) {
    // Wrapping the record in more levels moves it towards the depth limit. The record and its
    // selector take two levels: after kMaxDepth - 2 they still fit, after kMaxDepth - 1 the
    // selector does not.
    const Value keptRoot = test::nested(kept, levels);
    // Made on each call, so it shows the selector as it is now and has no kept encoding.
    const Value freshRoot =
        test::nested(ZVAutoAssetInfoInstance::initForClientName(fields), levels);
    EXPECT_EQ(archive(keptRoot), archive(freshRoot)) << levels;
    EXPECT_EQ(test::archiveFailure(keptRoot), test::archiveFailure(freshRoot)) << levels;
  };
  // The selector is the deepest level of the record: at the last, it is one too many.
  for (const std::size_t levels : {std::size_t{0}, kMaxDepth - 2, kMaxDepth - 1}) {
    expectSame(levels);
  }
  // Without this check, both sides could succeed at the last depth and still agree.
  EXPECT_TRUE(test::archiveFailure(test::nested(kept, kMaxDepth - 1)));

  // Whatever its owner changes in the selector is sent, and what it changes back.
  selector->assetVersion = "2";
  expectSame(0);
  EXPECT_EQ(roundTrip(kept)->clientAssetSelector()->assetVersion, "2");
  selector->assetVersion.reset();
  selector->setAtomicInstanceUUID = "U";
  expectSame(0);
  // Both fields are unset again, which brings back the state at the time of keepEncodedFields().
  selector->setAtomicInstanceUUID.reset();
  expectSame(0);
}

TEST(Payloads, DesireLeadsWithWhatItHas) {
  const auto policy = ZVAutoAssetPolicy::init();
  // Category, policy and reason lead the text, and byPolicy takes their place when none is given.
  // Some timeouts read as words: a lock timeout of -2 is DEFAULT, while -1 and -3 stay numbers, as
  // does a check timeout of -101.
  const std::pair<ZVAutoAssetInfoDesire::Fields, std::string> cases[] = {
      {{.lockWaitTimeoutSecs = -2}, "byPolicy|checkSecs:NO_WAIT,lockSecs:DEFAULT,prog:N"},
      {{.desireReason = "r",
        .checkWaitTimeoutSecs = -101,
        .lockWaitTimeoutSecs = -3,
        .downloadProgressDesired = true},
       "r|checkSecs:-101,lockSecs:-3,prog:Y"},
      {{"c", nullptr, "r", 5, -1}, "categ:c|r|checkSecs:5,lockSecs:-1,prog:N"},
      {{"c", policy, std::nullopt, 1, 2},
       "categ:cpolicy:" + policy->summary() + "|checkSecs:1,lockSecs:2,prog:N"},
  };
  for (const auto& [fields, summary] : cases) {
    EXPECT_EQ(roundTrip(ZVAutoAssetInfoDesire::initWithDesiredCategory(fields))->description(),
              summary);
  }
}

TEST(Payloads, ControlKeepsCodesThatItCannotName) {
  using Control = ZVAutoAssetInfoControl;
  EXPECT_EQ(
      roundTrip(Control::initForSimulateOperation(ZVAutoAssetSimulateOperation{3},
                                                  ZVAutoAssetSimulateEnd{1}))
          ->description(),
      "clearingAfter:N, forceUnlock:N, limitedToAssetTypes:N, volumeToReclaim:N, purgewellUrgency:0, targetingPurgeAmount:0, simulateOperation:SUSPEND_BOOST_REQUEST, simulateEnd:CLIENT_REQUEST");

  // The codes 10 and 2 have no name in their enumerations, so both read UNKNOWN. The amount 1LL <<
  // 40 is 1099511627776, too large for 32 bits.
  const auto full = roundTrip(Control::initClearingAfter(
      {true, true, std::vector<std::string>{"a", "b"}, "/v", -4, 1LL << 40,
       ZVAutoAssetSimulateOperation{10}, ZVAutoAssetSimulateEnd{2}}));
  EXPECT_EQ(
      full->summary(),
      "clearingAfter:Y, forceUnlock:Y, limitedToAssetTypes:[a,b], volumeToReclaim:/v, purgewellUrgency:-4, targetingPurgeAmount:1099511627776, simulateOperation:UNKNOWN, simulateEnd:UNKNOWN");
  // The text no longer tells the number, but the decoded field still holds it.
  EXPECT_EQ(full->simulateOperation(), 10);
}

TEST(Payloads, FoundAdmitsSetsButNoUrlsInItsAttributes) {
  const auto status = ZVAutoAssetStatus::initWithAssetSelector({});
  const auto found = roundTrip(ZVAutoAssetInfoFound::initForSelector(
      ZVAutoAssetSelector::initForAssetType("T", "S", "1"), Url::fileUrl("/a b"),
      Dictionary{{"k", Set{1, 2}}}, status));
  EXPECT_EQ(found->summary(),
            "found(type:T|specifier:S|version:1)|URL:/a b|" + status->summary() + "(w/attribs)");

  // One URL among the attributes makes the whole dictionary decode as null, while the record
  // itself survives.
  const auto refused = roundTrip(ZVAutoAssetInfoFound::initForSelector(
      nullptr, std::nullopt, Dictionary{{"k", Url::fileUrl("/a")}}, nullptr));
  EXPECT_EQ(refused->description(), "found((null))|URL:none|(null)|attribs:\n(null)");
}

}  // namespace
}  // namespace orvane
