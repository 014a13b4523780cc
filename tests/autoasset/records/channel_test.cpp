#include "autoasset/records/channel.h"

#include "catalogue/support/log.h"
#include "orvane/autoasset/records/progress.h"
#include "orvane/autoasset/records/selector.h"
#include "platform/log/activity.h"
#include "platform/queue/clock.h"
#include "tests/autoasset/fixture.h"
#include "tests/support/log_capture.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;

constexpr Voice kVoice{.tag = "tag", .log = &autoAssetLog};

constexpr Operation kAsk{
    .request = "TEST:ASK",
    .name = "ask",
    .errorOperation = "test(ask)",
    .success = "_successAsk",
    .failure = "_failedAsk",
};

Channel& channel() {
  // Allocated and not freed, so no destructor runs at exit while a queue may still be using the
  // channel.
  static auto& shared = *new Channel({
      .tag = kVoice.tag,
      .log = kVoice.log,
      .stateQueueLabel = "test.state",
      .completionQueueLabel = "test.completions",
      .setupOperation = "test(connect)",
      .registerAllowlists = [] {},
      .proxyObjectClasses = &classes<ZVAutoAssetProgress>,
  });
  return shared;
}

/// Gives the reply's "answer", or -1 on failure. `whileReading` runs where the reply is read.
Call<std::int64_t> ask(std::function<void()> whileReading = [] {}) {
  return {
      .request = {.voice = kVoice, .operation = kAsk},
      .read =
          [whileReading = std::move(whileReading)](const Reply& reply) {
            EXPECT_TRUE(channel().privateStateQueue()->isCurrent());
            whileReading();
            return std::tuple(reply.message["answer"].integerValue());
          },
      .resultsOnFailure = {-1},
  };
}

class ChannelTest : public testing::Test {
 protected:
  void start(Call<std::int64_t> call) {
    channel().start(std::move(call), channel().defaultDispatchQueue(), completed.callback());
  }

  test::AutoAssetService service{classes<>()};
  test::LogCapture log;
  test::Calls<std::int64_t, Ref<Error>> completed{channel().defaultDispatchQueue()};
};

TEST_F(ChannelTest, RequestsInFlightEachGetTheirOwnReply) {
  start(ask());
  start(ask());
  const auto first = service.next();
  EXPECT_EQ(first.message().type, 1);
  EXPECT_EQ(first.message().version, 0);

  // The second request is answered first, and its 2 must also arrive first. A channel that gave
  // each reply to the oldest request waiting would still deliver a 2 here, but the wrong read
  // would have produced it.
  service.next().reply({{"answer", 2}});
  EXPECT_EQ(completed.take(), std::tuple(2, nullptr));
  first.reply({{"answer", 1}});
  EXPECT_EQ(completed.take(), std::tuple(1, nullptr));
}

TEST_F(ChannelTest, ACompletionMayMakeASynchronousRequest) {
  service.replyWith({{"answer", 3}});
  const test::Inbox<std::int64_t> inner;
  channel().start(ask(), channel().defaultDispatchQueue(),
                  std::function([inner](std::int64_t /*answer*/, Ref<Error> /*error*/) {
                    // Blocks the queue that delivers completions until the inner reply arrives. It
                    // would hang if that reply had to pass through the same queue.
                    inner.put(std::get<0>(channel().run(ask())));
                  }));
  EXPECT_EQ(inner.take(), 3);
}

TEST_F(ChannelTest, TheTimingRecordIsAnErrorFromThreeSecondsOn) {
  ManualClock clock;
  service.serve([&](const standin::BrindleExchange& request) {
    // The clock is moved by hand, so the times are exact. Time spent in the service counts as vyx
    // and time spent reading as reply: 2.900 + 0.000 stays an info record, while 2.900 + 0.100
    // reaches 3.000 and becomes an error.
    clock.advance(2900ms);
    request.reply();
  });

  channel().run(ask());
  const LogRecord quick =
      log.await("zv-auto-sync-helper/vyx-sync total=2.900 (vyx=2.900, queue=0.000, reply=0.000)");
  EXPECT_EQ(quick.level, LogLevel::kInfo);
  EXPECT_EQ(quick.category, "DEFAULT");
  EXPECT_EQ(quick.activity, "zv-auto-sync-helper/vyx-sync");

  {
    // The activity is open just while start() is called, yet the record of that request still
    // names it as the parent.
    const LogActivity outer("outer");
    start(ask([&] { clock.advance(100ms); }));
  }
  const LogRecord slow =
      log.await("zv-auto-sync-helper/vyx-sync total=3.000 (vyx=2.900, queue=0.000, reply=0.100)");
  EXPECT_EQ(slow.level, LogLevel::kError);
  EXPECT_EQ(slow.activity, "outer > zv-auto-sync-helper/vyx-async");
}

TEST_F(ChannelTest, AFailedSetUpIsFinal) {
  // Copied into a string, since a later change of the environment may overwrite what getenv()
  // points to.
  const std::string root = std::getenv("ORVANE_ROOT");
  test::breakConnectionSetup();
  const auto [answer, error] = channel().run(ask());
  EXPECT_EQ(answer, -1);
  EXPECT_TRUE(test::isAutoAssetError(
      error, 6104, "test(connect)",
      "unable to create shared BrindleConnectClient for the client process"));
  EXPECT_TRUE(
      log.contains("tag{_failedAsk} | unable to connect to the auto-asset VYX service | error:"));

  setenv("ORVANE_ROOT", root.c_str(), 1);
  // Putting the environment right does not revive the channel: this call gets the error of the
  // first one, and the service sees no request.
  start(ask());
  EXPECT_EQ(completed.take(), std::tuple(-1, error));
  EXPECT_EQ(service.requestCount(), 0U);
}

TEST_F(ChannelTest, AReportOfAnotherClassDoesNotReachTheClient) {
  static constexpr Channel::ProgressTexts kTexts{
      .missing = "missing", .unexpected = "unexpected report", .unwanted = "unwanted %@"};
  const test::Calls<Ref<ZVAutoAssetProgress>, Ref<Error>> progress(
      channel().defaultDispatchQueue());
  auto call = ask();
  call.request.proxy =
      channel().progressProxy(kTexts, channel().defaultDispatchQueue(), progress.callback());
  start(std::move(call));

  const auto request = service.next();
  request.progress(ZVAutoAssetSelector::initForAssetType("type"));
  request.reply();
  // The report was sent before the reply, so waiting for the completion gives it time to arrive.
  // Without the wait, the inbox could be empty merely because the test looked too soon.
  completed.take();
  EXPECT_TRUE(log.contains("unexpected report"));
  EXPECT_TRUE(progress.empty());
}

TEST(ChannelDeathTest, ARequestFromThePrivateQueueAborts) {
  // A blocking call from the private queue would wait for a reply that has to be read on that same
  // queue. The death message must contain the queue's label.
  EXPECT_DEATH(channel().privateStateQueue()->sync([] { channel().run(ask()); }), "test.state");
}

}  // namespace
}  // namespace orvane
