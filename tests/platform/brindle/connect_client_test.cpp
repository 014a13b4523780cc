/*
 * Drives a message client against a scripted service and follows a request from its envelope
 * through progress reports to a reply, an error or a lost connection. In the parameterized tests
 * send() hides whether the blocking or the callback form is in use, so both are held to the same
 * outcome. A script answers on the service side through BrindleExchange; a test that needs control
 * over the timing takes the request from nextRequest and answers it itself. Replies, reports and
 * delegate calls are gathered in inboxes, from which the test reads them.
 */
#include "platform/brindle/connect_client.h"

#include <gtest/gtest.h>

#include "orvane/platform/object/record.h"
#include "platform/ipc/connection.h"
#include "standin/brindle_exchange.h"
#include "tests/support/inbox.h"
#include "tests/support/log_capture.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

using standin::BrindleExchange;
using standin::Request;

constexpr const char* kService = "test.messages";

struct Parcel final : Record<Parcel> {
  explicit Parcel(std::int64_t grams = 0) : weight(grams) {}
  void code(Coder& coder) override { coder.field("weight", weight); }

  std::int64_t weight;
};

struct Stamp final : Record<Stamp> {
  void code(Coder& /*coder*/) override {}
};

struct Outcome {
  std::optional<BrindleConnectMessage> reply;
  Ref<Error> error;
};

// Puts the three callbacks into one inbox as text, so a test can check their order as well as
// their content.
struct RecordingDelegate final : BrindleConnectClientDelegate {
  void connectionClosed() override { heard.put("closed"); }
  void handleResponse(const std::optional<BrindleConnectMessage>& response,
                      const Ref<Error>& /*error*/) override {
    heard.put(response ? response->messageName : "no response");
  }
  void handleMessage(const BrindleConnectMessage& message) override {
    heard.put(message.messageName);
  }

  test::Inbox<std::string> heard;
};

/// The parameter says whether the blocking send is used.
class ConnectClientTest : public testing::TestWithParam<bool> {
 protected:
  // The Parcel list applies to the request: building the exchange aborts if the message carries a
  // record of another class.
  void serve(std::function<void(const BrindleExchange&)> script) {
    service.setScript(
        [script](const Request& request) { script(BrindleExchange(request, classes<Parcel>())); });
  }

  // Needs a test parameter, so the TEST_F cases call the client directly instead. Both forms end
  // in the same Outcome; the second waits in take() until the callback has run.
  Outcome send(Ref<BrindleConnectClientProxy> proxy = nullptr) {
    if (GetParam()) {
      Outcome outcome;
      outcome.reply = client->connectClientSendSynchronousServerMessage(message, std::move(proxy),
                                                                        &outcome.error);
      return outcome;
    }
    const test::Inbox<Outcome> outcomes;
    client->connectClientSendServerMessage(message, std::move(proxy), outcomes.callback());
    return outcomes.take();
  }

  // A copy of an Inbox feeds the same inbox, so the block can keep its own while the test reads
  // from reports. The block holds the queue but not the proxy, which lets use_count show whether
  // the client still has the proxy.
  Ref<BrindleConnectClientProxy> proxyInto(const test::Inbox<Value>& reports) {
    return std::make_shared<BrindleConnectClientProxy>(BrindleConnectClientProxy{
        .completionQueue = reportQueue,
        .genericBlock =
            [reports, queue = reportQueue](const Value& report) {
              EXPECT_TRUE(queue->isCurrent());
              reports.put(report);
            },
    });
  }

  // Members are destroyed in reverse order, so the client goes before the service it talks to.
  standin::Service service{kService};
  Ref<Queue> reportQueue = Queue::serial("reports");
  Ref<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
  // Reads delegate, which must therefore stay declared above it.
  Ref<BrindleConnectClient> client = BrindleConnectClient::initWithClientPolicy(
      {.serviceName = kService, .delegate = delegate, .proxyObjectClasses = classes<Parcel>()});
  BrindleConnectMessage message{
      .type = 1, .messageName = "POST:SEND", .clientID = "me", .message = {{"to", "you"}}};
};

TEST_P(ConnectClientTest, SendsTheDocumentedEnvelope) {
  service.answerWith({});
  send();
  // The fixture sets no version, yet the envelope carries one, as 0.
  EXPECT_EQ(service.nextRequest().message(), (Dictionary{{"type", 1},
                                                         {"messageName", "POST:SEND"},
                                                         {"clientID", "me"},
                                                         {"version", 0},
                                                         {"message", Dictionary{{"to", "you"}}}}));
}

TEST_P(ConnectClientTest, DecodesAReplyWithAllThatIsRegisteredForItsOwnName) {
  message.message.set("parcel", std::make_shared<Parcel>(7));
  serve([](const BrindleExchange& exchange) {
    exchange.reply({{"parcel", exchange.payload<Parcel>("parcel")},
                    {"stamp", std::make_shared<Stamp>()},
                    {"note", "plain"}});
  });
  // A registration for the request does not cover its reply, which is looked up as
  // POST(REPLY):SEND. Both records are dropped and the plain text stays.
  BrindleConnectClientPolicy::setAllowlistedClasses(classes<Parcel, Stamp>(), "POST:SEND");
  EXPECT_EQ(send().reply.value().message, (Dictionary{{"note", "plain"}}));

  BrindleConnectClientPolicy::setAllowlistedClasses(classes<Stamp>(), "POST(REPLY):SEND");
  EXPECT_FALSE(send().reply.value().message["parcel"].isPresent());

  // Adds to the registration before it rather than replacing it: stamp is still let in, which
  // makes three entries.
  BrindleConnectClientPolicy::setAllowlistedClasses(classes<Parcel>(), "POST(REPLY):SEND");
  const Dictionary records = send().reply.value().message;
  ASSERT_EQ(records.size(), 3U);
  EXPECT_EQ(records["parcel"].object<Parcel>()->weight, 7);
}

using ServiceDeathTest = ConnectClientTest;

TEST_F(ServiceDeathTest, AbortsOnARequestRecordThatItsListRefuses) {
  message.message.set("stamp", std::make_shared<Stamp>());
  client->connectClientSendServerMessage(message, nullptr, [](auto&&...) {});
  const Request request = service.nextRequest();
  // The abort takes place in a child process, so request is still there for the check with a list
  // that fits.
  EXPECT_DEATH(BrindleExchange(request, classes<Parcel>()),
               "POST:SEND carries under \"stamp\" .*allow-list: Stamp");
  EXPECT_TRUE(BrindleExchange(request, classes<Stamp>()).payload<Stamp>("stamp"));
}

TEST_P(ConnectClientTest, EndsWithAReplyAnErrorBothOrNothing) {
  const auto error = Error::make("Post", 4);
  // messageName decides whether there is a reply, and error is read apart from it. Null counts as
  // no error, while a value that is not an Error turns into an archive error and leaves the reply
  // in place.
  const struct {
    Dictionary answer;
    bool hasReply;
    std::string_view errorDomain;
  } cases[] = {
      {{{"messageName", "R"}}, true, ""},
      {{{"messageName", "R"}, {"error", Null()}}, true, ""},
      {{{"messageName", "R"}, {"error", error}}, true, "Post"},
      {{{"messageName", "R"}, {"error", "not an error"}}, true, kArchiveErrorDomain},
      {{{"error", error}}, false, "Post"},
      {{}, false, ""},
  };
  for (const auto& [answer, hasReply, errorDomain] : cases) {
    SCOPED_TRACE(Value(answer).oneLineDescription());
    service.answerWith(answer);
    const Outcome outcome = send();
    EXPECT_EQ(outcome.reply.has_value(), hasReply);
    EXPECT_EQ(outcome.error ? outcome.error->domain() : "", errorDomain);
  }
}

TEST_P(ConnectClientTest, ReportsComeInOrderBeforeTheReplyAndNoneAfterIt) {
  serve([](const BrindleExchange& exchange) {
    exchange.progress(std::make_shared<Parcel>(1));
    // Not registered, so it arrives as Null instead of vanishing, and the absent value after it
    // arrives as absent. Both keep their place between the parcels 1 and 2.
    exchange.progress(std::make_shared<Stamp>());
    exchange.progress(Value());
    exchange.progress(std::make_shared<Parcel>(2));
    exchange.reply();
  });
  const test::Inbox<Value> reports;
  const auto proxy = proxyInto(reports);
  send(proxy);
  // The queue is serial, so this empty block runs after the reports already on it. Only then can
  // the test expect to hold the last reference to the proxy.
  reportQueue->sync([] {});
  EXPECT_EQ(proxy.use_count(), 1);
  EXPECT_EQ(reports.take().object<Parcel>()->weight, 1);
  EXPECT_EQ(reports.take(), Value(Null()));
  EXPECT_FALSE(reports.take().isPresent());
  EXPECT_EQ(reports.take().object<Parcel>()->weight, 2);

  const test::LogCapture log;
  // Takes the request that the script has already answered and reports on it late. The log capture
  // has to exist before this, or the message could be missed.
  BrindleExchange(service.nextRequest(), {}).progress(std::make_shared<Parcel>(3));
  EXPECT_EQ(log.await("dropped a progress report").level, LogLevel::kError);
  service.answerWith({});
  // Uses the same proxy again, which would now hear the late report if that had merely been held
  // back.
  send(proxy);
  reportQueue->sync([] {});
  EXPECT_TRUE(reports.empty());
}

TEST_P(ConnectClientTest, OutlastsItsService) {
  service.kill();
  const auto proxy = proxyInto({});
  // Without a service the request fails as invalid; below, a connection that breaks off during the
  // request counts as interrupted.
  EXPECT_TRUE(isConnectionError(send(proxy).error, ConnectionError::kInvalid));

  service.restart();
  serve([](const BrindleExchange& exchange) { exchange.request().hangUp(); });
  EXPECT_TRUE(isConnectionError(send(proxy).error, ConnectionError::kInterrupted));
  EXPECT_EQ(delegate->heard.take(), "closed");
  // Requests that fail must let go of the proxy too, not only those that are answered.
  EXPECT_EQ(proxy.use_count(), 1);

  // The client from before the breaks is used again, without being set up anew.
  serve([](const BrindleExchange& exchange) { exchange.reply(); });
  EXPECT_TRUE(send().reply);
}

TEST_P(ConnectClientTest, MaySendFromAReplyHandler) {
  service.answerWith({{"messageName", "R"}});
  const test::Inbox<bool> answered;
  // This handler borrows the locals of the test, which last until take() has its value.
  client->connectClientSendServerMessage(message, nullptr, [&](auto&&...) {
    if (GetParam()) {
      // Waits inside the handler, and so would hang if the second reply could not arrive until the
      // handler had returned.
      answered.put(send().reply.has_value());
    } else {
      // The inner callback may run after the handler has returned, so it captures its own copy of
      // the inbox.
      client->connectClientSendServerMessage(
          message, nullptr, [answered](auto reply, auto) { answered.put(reply.has_value()); });
    }
  });
  EXPECT_TRUE(answered.take());
}

// With the empty prefix nothing comes before the suite name, and the tests end in /Blocking or
// /NonBlocking.
INSTANTIATE_TEST_SUITE_P(, ConnectClientTest, testing::Bool(),
                         [](const auto& form) { return form.param ? "Blocking" : "NonBlocking"; });

using ConnectClientInFlightTest = ConnectClientTest;

TEST_F(ConnectClientInFlightTest, EachProxyHearsOnlyItsOwnRequest) {
  const test::Inbox<Value> reports[2];
  const test::Inbox<Outcome> outcomes;
  for (const auto& inbox : reports) {
    client->connectClientSendServerMessage(message, proxyInto(inbox), outcomes.callback());
  }
  // The empty list is enough, as the fixture's message carries no records.
  const BrindleExchange first(service.nextRequest(), {});
  const BrindleExchange second(service.nextRequest(), {});
  first.progress(std::make_shared<Parcel>(10));
  second.progress(std::make_shared<Parcel>(20));
  EXPECT_EQ(reports[0].take().object<Parcel>()->weight, 10);
  EXPECT_EQ(reports[1].take().object<Parcel>()->weight, 20);

  // The first ends before the second: what comes for it later reaches neither proxy.
  first.reply();
  EXPECT_FALSE(outcomes.take().error);
  first.progress(std::make_shared<Parcel>(30));
  // Sent after the 30 and delivered on the same serial queue. Once the 40 is here, a 30 let
  // through would have arrived as well, so the empty inbox below is no accident of timing.
  second.progress(std::make_shared<Parcel>(40));
  EXPECT_EQ(reports[1].take().object<Parcel>()->weight, 40);
  EXPECT_TRUE(reports[0].empty());

  // The second request is still open. Dropping the client ends it, and its callback hears kInvalid
  // rather than nothing.
  client.reset();
  EXPECT_TRUE(isConnectionError(outcomes.take().error, ConnectionError::kInvalid));
}

TEST_F(ConnectClientInFlightTest, TheDelegateHearsWhatHasNoCallback) {
  // With no callback the reply goes to the delegate's handleResponse. The push belongs to no
  // request and goes to handleMessage.
  client->connectClientSendServerMessage(message, nullptr, nullptr);
  const BrindleExchange exchange(service.nextRequest(), {});
  exchange.request().push({{"messageName", "POST:NEWS"}});
  exchange.reply();
  EXPECT_EQ(delegate->heard.take(), "POST:NEWS");
  // The reply is named after its request, with (REPLY) put in behind POST.
  EXPECT_EQ(delegate->heard.take(), "POST(REPLY):SEND");
}

TEST(ConnectClientSetup, FailsWithoutAUsableAddress) {
  // An unusable name shows at once as a null client, not as an error of the first send.
  EXPECT_FALSE(BrindleConnectClient::initWithClientPolicy({.serviceName = std::string(200, 'x')}));
}

}  // namespace
}  // namespace orvane
