#include <gtest/gtest.h>

#include <chrono>

#include "catalogue/channel/manager.h"
#include "orvane/catalogue/commands/asset_commands.h"
#include "platform/queue/clock.h"
#include "tests/catalogue/fixture.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;

class AssetDownloadTest : public test::CatalogueTest {
 protected:
  void start(bool allowRetries) {
    const auto options = ZVDownloadOptions::init();
    options->allowDaemonConnectionRetries = allowRetries;
    _ZVsendDownloadAsset(options, test::kAssetType, test::kAssetId, 1, {}, "a.zip", 0, {}, {},
                         replies.callback());
  }

  const Dictionary notReady{{"Result", 13}};
  ManualClock clock;
  test::Inbox<Value> replies;
};

TEST_F(AssetDownloadTest, IsNotResentUnlessTheOptionsAllowIt) {
  answerWith(notReady);
  start(/*allowRetries=*/false);
  EXPECT_EQ(replies.take()["Result"], 13);
  EXPECT_EQ(service.requestCount(), 1);
}

TEST_F(AssetDownloadTest, KeepsItsProgressCallbacksAcrossResends) {
  const test::Inbox<Ref<ZVProgressNotification>> reports;
  _getCommsManager().progress().attachProgressHandler(test::kTaskDescriptor, reports.callback());
  start(/*allowRetries=*/true);
  for (int attempt = 0; attempt < 2; ++attempt) {
    service.nextRequest().reply(notReady);
    EXPECT_EQ(clock.advanceToNextDeadline(), 5s);
  }

  const standin::Request last = service.nextRequest();
  last.push(
      {{"messageAction", 11}, {"taskDescriptor", test::kTaskDescriptor}, {"totalWritten", 1}});
  last.reply({{"Result", 0}});
  EXPECT_EQ(replies.take()["Result"], 0);
  EXPECT_TRUE(_getCommsManager().progress().progressCallbacks(test::kTaskDescriptor).empty());
  EXPECT_EQ(reports.take()->totalWritten, 1);
  EXPECT_TRUE(reports.empty());
}

TEST_F(AssetDownloadTest, GivesUpThreeMinutesAfterTheFirstAttempt) {
  answerWith(notReady);
  start(/*allowRetries=*/true);
  for (int resend = 0; resend < 36; ++resend) {
    clock.advanceToNextDeadline();
  }
  EXPECT_EQ(replies.take()["Result"], 13);
  EXPECT_EQ(service.requestCount(), 37);
}

}  // namespace
}  // namespace orvane
