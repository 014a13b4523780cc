/*
 * Exercises the calls and records with which a software update suspends and resumes automatic
 * asset work. Records are first archived and decoded alone; then a fixture service sends replies
 * that hold the wrong record or no message. A reply that decodes is accepted by the transport, so
 * a wrong record is found later, by the operation that needs it.
 */
#include <limits>

#include "autoasset/client/suspension_names.h"
#include "tests/autoasset/client/fixture.h"

namespace orvane {
namespace {

using namespace suspension;
using namespace test;

TEST(Suspension, RecordsDecodeUnderTheListOfTheirBase) {
  const std::pair<Ref<Info>, std::string> records[] = {
      {Info::init(), ""},
      {RequestInfo::init(), "|request"},
      {SuspendRequest::initWitNeededBytes(std::numeric_limits<std::uint64_t>::max()),
       "|request|neededBytes:18446744073709551615"},
      {ResponseInfo::init(), "|response"},
      {EstimateResponse::initWithEstimatedEvictableBytes(9), "|response|estimatedEvictableBytes:9"},
      {StatusResponse::initWithStatus(Status{201}), "|response|status:Suspending"},
  };
  // The given class is added to the suspension records, so the extended list must find both;
  // passing none gives no list at all.
  const auto extended = Info::newServerMessageClasses(classes<ZVAutoAssetSelector>());
  for (const auto& [record, text] : records) {
    EXPECT_EQ(roundTrip(record)->description(), "suspendResumeForSoftwareUpdate" + text);
    EXPECT_NE(extended->find(record->dynamicClass().name), nullptr);
  }
  EXPECT_NE(extended->find("ZVAutoAssetSelector"), nullptr);
  EXPECT_FALSE(Info::newServerMessageClasses(std::nullopt));
}

TEST(Suspension, NamesItsStatuses) {
  // A code between the named ones, such as 1, and a negative one give Unexpected; Unknown is kept
  // for 0.
  for (const auto& [code, name] : {std::pair(0, "Unknown"),
                                   {100, "Running"},
                                   {101, "Resuming"},
                                   {200, "Suspended"},
                                   {1, "Unexpected"},
                                   {-1, "Unexpected"}}) {
    EXPECT_EQ(ZVAutoAssetSuspendResumeForSoftwareUpdateStatusString(code), name);
  }
}

TEST_F(AutoAssetTest, ASuspensionReplyMustHoldTheRightRecord) {
  Ref<Error> error;
  // The base response is a valid record but has no status and no byte count, so both calls below
  // fail with 6104, one returning 0 and the other false.
  service.replyWith({{"suspendResumeForSU", ResponseInfo::init()}});
  EXPECT_EQ(ZVAutoAsset::suspendResumeStatusForSoftwareUpdateSyncWithReturnStatusErrorPtr(&error),
            0);
  EXPECT_TRUE(isAutoAssetError(error, 6104, "auto(suspend-resume-su-status)",
                               "unexpected responseMessage"));
  EXPECT_FALSE(ZVAutoAsset::estimateEvictableBytesForSoftwareUpdateSyncWithReturnEvictableBytesPtr(
      nullptr, &error));
  EXPECT_TRUE(isAutoAssetError(error, 6104, "ZV-auto(suspend-resume-su-estimateEvictableBytes)",
                               "unexpected responseMessage"));
  // The status request still logs SUCCESS and no error, because the record's type is checked after
  // the reply was accepted.
  EXPECT_TRUE(log.contains("ZV-auto(status) | SUCCESS | suspendResumeForSoftwareUpdate|response"));
  EXPECT_FALSE(log.contains("| error:"));

  ZVAutoAsset::resumeFromSoftwareUpdateWithCompletion(nullptr);
  log.await("ZV-auto(resume) | SUCCESS | suspendResumeForSoftwareUpdate|response");

  service.replyWith({{"suspendResumeForSU", RequestInfo::init()}});
  EXPECT_FALSE(ZVAutoAsset::resumeFromSoftwareUpdateSyncWithReturnResumeErrorPtr(&error));
  EXPECT_TRUE(isAutoAssetError(error, 6104, "resume", "unable to find responseInfo"));

  // This reply has a name but no message, which is reported apart from a message holding the wrong
  // record.
  service.answerWith({{"messageName", "ZV-AUTO-SUSPEND-RESUME-SU(REPLY):RESUME"}});
  EXPECT_FALSE(ZVAutoAsset::resumeFromSoftwareUpdateSyncWithReturnResumeErrorPtr(&error));
  EXPECT_TRUE(isAutoAssetError(error, 6104, "resume", "missing response.message"));
}

}  // namespace
}  // namespace orvane
