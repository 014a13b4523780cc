/*
 * Tests the controller that passes push subscriptions and queries to a service by remote calls. A
 * fake service replies from a script and queues the requests, which nextCall() reads back. The
 * tests cover calls that wait and calls that do not, ill-typed replies, notifications sent the
 * other way, and the loss and return of the service. The fixture uses the shared controller, so
 * its connection can outlast a single call.
 */
#include "orvane/autoasset/control/push_controller.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "orvane/autoasset/control/push_interfaces.h"
#include "standin/listener.h"
#include "standin/remote_call.h"
#include "tests/autoasset/fixture.h"
#include "tests/support/log_capture.h"

namespace orvane {
namespace {

using List = ZVPushNotificationController::List;
using standin::RemoteCall;
using standin::Service;

constexpr char kServiceName[] = "com.torvex.orvaned.push-notifications";
constexpr char kCallFailed[] = "Error making connection to orvaned: ";

// Gives the same reply to each request, whatever method it names; the script owns its copy of the
// arguments.
Service::Script answering(RemoteArguments reply) {
  return [reply = std::move(reply)](const standin::Request& request) {
    RemoteCall(request, ZVPushServiceInterface()).reply(reply);
  };
}

RemoteCall nextCall(Service& service) { return {service.nextRequest(), ZVPushServiceInterface()}; }

class PushControllerTest : public testing::Test {
 protected:
  ZVPushNotificationController& controller = *ZVPushNotificationController::sharedInstance();
  const List names = std::vector<std::string>{"first", "second"};
  test::LogCapture log;
};

TEST_F(PushControllerTest, EachOperationCallsItsRemoteMethod) {
  Service service(kServiceName, answering({names}));
  const Dictionary payload{{"when", Date(1)}, {"counts", Array{1, 2}}};
  // The null identifier must arrive as one empty argument and not as a missing one, while calls
  // without parameters arrive with none.
  const struct {
    std::function<void()> perform;
    std::string method;
    RemoteArguments arguments;
  } cases[] = {
      {[&] { controller.subscribeToChannelWithIdentifier("a"); },
       "subscribeToChannelWithIdentifier:",
       {"a"}},
      {[&] { controller.unsubscribeToChannelWithIdentifier(std::nullopt); },
       "unsubscribeToChannelWithIdentifier:",
       {Value()}},
      {[&] { controller.unsubscribeFromAllChannels(); }, "unsubscribeFromAllChannels", {}},
      {[&] { EXPECT_EQ(controller.subscribedChannelIDs(), names); },
       "subscribedChannelIDsWithCompletion:",
       {}},
      {[&] { EXPECT_EQ(controller.pushJobDescriptions(), names); },
       "pushJobsAwaitingTriggerWithCompletion:",
       {}},
      {[&] { controller.triggerNotificationWithPayload(payload); },
       "triggerPushNotificationWithPayload:",
       {payload}},
      {[&] { controller.addSyntheticJobWithType("type", "specifier", "2", -5); },
       "addSyntheticJobWithType:assetSpecifier:matchingAssetVersion:triggerInterval:",
       {"type", "specifier", "2", -5}},
  };
  std::size_t sent = 0;
  for (const auto& [perform, method, arguments] : cases) {
    perform();
    // Counted straight after the call returns: a method that did not wait for its reply could come
    // back before the service had the request.
    EXPECT_EQ(service.requestCount(), ++sent) << method << " did not wait";
    const RemoteCall call = nextCall(service);
    EXPECT_EQ(call.method(), method);
    EXPECT_EQ(call.arguments(), arguments) << method;
  }
}

TEST_F(PushControllerTest, AsynchronousCallsReturnWhileTheServiceIsSilent) {
  // Without a script the requests stay unanswered, so reaching the checks at all shows that these
  // calls do not block.
  Service service(kServiceName);
  const test::Inbox<List> lists;
  controller.asyncSubscribeToChannelWithIdentifier("a");
  controller.asyncUnsubscribeToChannelWithIdentifier("b");
  // Sends its request even with no completion to call; hence two replies are given below, and the
  // first one reaches nobody.
  controller.subscribedChannelIDsWithCompletion(nullptr);
  controller.subscribedChannelIDsWithCompletion(lists.callback());

  EXPECT_EQ(nextCall(service).method(), "subscribeToChannelWithIdentifier:");
  EXPECT_EQ(nextCall(service).method(), "unsubscribeToChannelWithIdentifier:");
  nextCall(service).reply({names});
  nextCall(service).reply({names});
  EXPECT_EQ(lists.take(), names);

  // The call outlives a controller that is let go at once.
  ZVPushNotificationController::init()->subscribedChannelIDsWithCompletion(lists.callback());
  nextCall(service).reply({Array()});
  EXPECT_EQ(lists.take(), std::vector<std::string>());
}

TEST_F(PushControllerTest, AReplyThatIsNoArrayOfStringsGivesNone) {
  Service service(kServiceName);
  // Being an array is not enough: the elements are checked too, so a number or a nested array
  // inside gives none, unlike an empty array.
  for (const Value& reply : {Value(), Value("text"), Value(Array{1}), Value(Array{Value(names)})}) {
    service.setScript(answering({reply}));
    EXPECT_EQ(controller.subscribedChannelIDs(), std::nullopt) << reply.description();
  }
}

TEST_F(PushControllerTest, LogsWhatTheServiceNotifies) {
  Service service(kServiceName, answering({}));
  // The subscription opens the connection over which the service then calls back.
  controller.subscribeToChannelWithIdentifier("a");
  const Dictionary info{{"channel", "a"}};
  nextCall(service).callClient("didReceivePushNotificationWithInfo:", {info});
  const LogRecord record =
      log.await("Client received notification with info " + Value(info).description());
  EXPECT_EQ(record.level, LogLevel::kInfo);
  EXPECT_EQ(record.category, "PushNotification");
}

TEST_F(PushControllerTest, RecoversFromEveryWayToLoseTheService) {
  // Copied because breakConnectionSetup() changes the variable, which is set back below.
  const std::string root = std::getenv("ORVANE_ROOT");
  test::breakConnectionSetup();
  EXPECT_EQ(controller.subscribedChannelIDs(), std::nullopt);
  controller.asyncSubscribeToChannelWithIdentifier("a");
  EXPECT_TRUE(log.contains("Could not connect to service com.torvex.orvaned.push-notifications"));
  setenv("ORVANE_ROOT", root.c_str(), 1);

  // The setup works again but nothing listens yet, so the call fails at a later stage and with
  // another message.
  EXPECT_EQ(controller.pushJobDescriptions(), std::nullopt);
  EXPECT_TRUE(log.contains(kCallFailed));
  log.await("[WARNING] Service connection invalidated");

  Service service(kServiceName, answering({names}));
  EXPECT_EQ(controller.pushJobDescriptions(), names);
  service.restart();
  // Waits until the loss is noticed, so that the next call shows the same controller connecting
  // again.
  log.await("Service connection interrupted");
  EXPECT_EQ(controller.pushJobDescriptions(), names);
}

TEST_F(PushControllerTest, RefusesAServiceOfAnotherUser) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "only root can serve as another user";
  }
  // A socket has the credentials of whoever last called listen().
  const Descriptor listener = standin::listenAs(kServiceName, 1);
  // The child inherits the listening socket, gives up root and calls listen() again, which makes
  // the socket's credentials those of user 65534. The parent's own user does not change. The child
  // leaves by _exit() so that it does not run the test program's exit handlers.
  const pid_t child = fork();
  if (child == 0) {
    _exit(setuid(65534) == 0 ? listen(listener.number(), 1) : EXIT_FAILURE);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(status, 0);

  EXPECT_EQ(controller.subscribedChannelIDs(), std::nullopt);
  EXPECT_TRUE(log.contains(kCallFailed));
  // The refused connection still waits in the backlog; read() returning 0 means that the client
  // closed it without sending a byte.
  const Descriptor client(accept(listener.number(), nullptr, nullptr));
  char byte = 0;
  EXPECT_EQ(read(client.number(), &byte, 1), 0);
}

}  // namespace
}  // namespace orvane
