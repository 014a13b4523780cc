/*
 * Drives a client connection against a scripted service; the parameterized tests run once through
 * the synchronous proxy and once through the asynchronous one. A call ends in a single inbox,
 * whether by the reply callback or by the proxy's error handler, and `call` takes one outcome from
 * it. Calls made by the service, and the connection's interruption and invalidation, go to a
 * second inbox as text. A test sets the service's script or answer first, then calls, then takes
 * the outcome and any events.
 */
#include "platform/ipc/remote_connection.h"

#include <gtest/gtest.h>

#include "standin/remote_call.h"
#include "tests/support/inbox.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

using standin::RemoteCall;
using standin::Request;

constexpr const char* kService = "test.remote";

RemoteInterface shelfInterface() {
  return {"Shelf",
          {
              {.name = "put", .arguments = {classes<std::string>(), classes<Number>()}},
              {.name = "list", .replyArguments = {classes<Array, std::string>(), classes<Error>()}},
          }};
}

struct Outcome {
  RemoteArguments reply;
  Ref<Error> error;
};

/// The parameter says whether the synchronous proxy is used.
class RemoteTest : public testing::TestWithParam<bool> {
 protected:
  void start(std::string_view method, const RemoteArguments& arguments = {}) {
    // The handler holds a copy of the inbox. Copies share their content: what is put here is taken
    // from the member `outcomes`.
    const auto onError = [box = outcomes](const Ref<Error>& error) { box.put({.error = error}); };
    const RemoteProxy proxy =
        GetParam() ? connection->synchronousProxy(onError) : connection->asynchronousProxy(onError);
    proxy.call(method, arguments, outcomes.callback());
  }

  Outcome call(std::string_view method, const RemoteArguments& arguments = {}) {
    start(method, arguments);
    // A synchronous call must have left its outcome by the time `start` returns. An asynchronous
    // one may still be under way, so `take` has to wait for it.
    EXPECT_FALSE(GetParam() && outcomes.empty()) << "a synchronous call returned before its end";
    return outcomes.take();
  }

  void serve(std::function<void(const RemoteCall&)> script) {
    service.setScript(
        [script](const Request& request) { script(RemoteCall(request, shelfInterface())); });
  }

  // The order of the members matters. The service exists before the connection is resumed by its
  // name and is destroyed after it, and `events` must be built before the connection's handlers
  // copy it.
  standin::Service service{kService};
  test::Inbox<Outcome> outcomes;
  test::Inbox<std::string> events;
  Ref<RemoteConnection> connection = RemoteConnection::resume({
      .serviceName = kService,
      .isPrivileged = true,
      .remoteInterface = shelfInterface(),
      .exportedInterface = {"Reader", {{.name = "notice", .arguments = {classes<std::string>()}}}},
      .exportedObject =
          [box = events](const RemoteInvocation& invocation) {
            box.put(invocation.method + " " + invocation.arguments[0].description());
          },
      .interruptionHandler = [box = events] { box.put("interrupted"); },
      .invalidationHandler = [box = events] { box.put("invalidated"); },
  });
};

TEST_P(RemoteTest, CarriesArgumentsPresentOrAbsent) {
  serve([](const RemoteCall& served) { served.reply(); });
  EXPECT_FALSE(call("put", {OptionalString(), -5}).error);
  const Request request = service.nextRequest();
  // An absent argument travels as Null, which keeps -5 in second place, and is read back as
  // absent.
  EXPECT_EQ(request.message(), (Dictionary{{"method", "put"}, {"arguments", Array{Null(), -5}}}));
  EXPECT_EQ(RemoteCall(request, shelfInterface()).arguments(), (RemoteArguments{Value(), -5}));
  // The script replies without arguments; the caller still gets the two that "list" declares, both
  // absent.
  EXPECT_EQ(call("list").reply, RemoteArguments(2));

  serve([](const RemoteCall& served) { served.reply({Array{"a", "b"}, Error::make("Shelf", 3)}); });
  const RemoteArguments reply = call("list").reply;
  EXPECT_EQ(reply.at(0), Value(Array{"a", "b"}));
  EXPECT_EQ(reply.at(1).object<Error>()->code(), 3);
}

TEST_P(RemoteTest, WhatIsRefusedReachesOnlyTheErrorHandler) {
  // In turn: a number among the strings, text where an Error is declared, arguments that are no
  // array, and an error sent as the answer.
  for (const Dictionary& answer : {
           Dictionary{{"arguments", Array{Value(Array{"a", 1})}}},
           Dictionary{{"arguments", Array{Null(), "not an error"}}},
           Dictionary{{"arguments", "not an array"}},
           Dictionary{{"error", Error::make("Shelf", 9)}},
       }) {
    service.answerWith(answer);
    EXPECT_TRUE(call("list").error) << Value(answer).oneLineDescription();
  }

  serve([](const RemoteCall& served) { served.fail(served.refusal()); });
  EXPECT_TRUE(call("put", {1, "swapped"}).error);
  EXPECT_TRUE(call("undeclared").error);
  // Four calls of "list" and the swapped "put" reached the service. "undeclared" was refused
  // before anything was sent.
  EXPECT_EQ(service.requestCount(), 5U);
  EXPECT_TRUE(outcomes.empty());
}

TEST_P(RemoteTest, TheServiceCallsOnlyWhatIsExported) {
  serve([](const RemoteCall& served) {
    served.callClient("put", {"not exported"});
    served.callClient("notice", {42});
    served.callClient("notice", {"hello"});
    served.callClient("notice");
    served.reply();
  });
  call("put");
  // Events keep their order, so "hello" coming first shows that "put" and the notice with a number
  // were dropped. The notice sent without its argument is delivered with an absent one.
  EXPECT_EQ(events.take(), "notice hello");
  EXPECT_EQ(events.take(), "notice (null)");
}

TEST_P(RemoteTest, AnInterruptionLeavesTheConnectionUsable) {
  serve([](const RemoteCall& served) { served.request().hangUp(); });
  EXPECT_TRUE(isConnectionError(call("put").error, ConnectionError::kInterrupted));
  EXPECT_EQ(events.take(), "interrupted");

  // The same connection object serves the next call, and no second event is reported.
  service.answerWith({});
  EXPECT_FALSE(call("put").error);
  EXPECT_TRUE(events.empty());
}

TEST_P(RemoteTest, AnAbsentServiceInvalidatesForGood) {
  service.kill();
  EXPECT_TRUE(isConnectionError(call("put").error, ConnectionError::kInvalid));
  EXPECT_EQ(events.take(), "invalidated");

  // Neither the service's return nor a repeated `invalidate` changes anything: calls still fail,
  // and the handler does not run again.
  service.restart();
  connection->invalidate();
  EXPECT_TRUE(isConnectionError(call("put").error, ConnectionError::kInvalid));
  EXPECT_TRUE(events.empty());
}

TEST_P(RemoteTest, InvalidatingEndsACallInFlight) {
  // The service keeps the script, so a strong reference here would let the script prolong the
  // connection's life.
  serve([weak = std::weak_ptr(connection)](const RemoteCall&) { weak.lock()->invalidate(); });
  EXPECT_TRUE(isConnectionError(call("put").error, ConnectionError::kInvalid));
  EXPECT_EQ(events.take(), "invalidated");
}

INSTANTIATE_TEST_SUITE_P(, RemoteTest, testing::Bool(), [](const auto& form) {
  return form.param ? "Synchronous" : "Asynchronous";
});

using RemoteLifetimeTest = RemoteTest;

// This test is not parameterized, so `GetParam`, and with it `start` and `call`, cannot be used.
// The test gives up its own reference before the service replies, so the pending call alone has to
// keep the connection alive.
TEST_F(RemoteLifetimeTest, ACallInFlightKeepsItsConnection) {
  connection->asynchronousProxy(nullptr).call("list", {}, outcomes.callback());
  connection.reset();
  RemoteCall(service.nextRequest(), shelfInterface()).reply({Array{"a", "b"}});
  EXPECT_EQ(outcomes.take().reply.at(0), Value(Array{"a", "b"}));
}

}  // namespace
}  // namespace orvane
