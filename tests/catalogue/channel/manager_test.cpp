/*
 * Drives the connection manager through interruptions, dead daemons and restarts, and checks that
 * requests are resent once, that completions run once on the callback queue, and that progress
 * events reach the right callbacks. Inboxes serve both as mailboxes for replies and as gates that
 * hold a queue or thread at a chosen point. Copies of an inbox share their contents, so lambdas
 * capture them by value. The progress tests build on the same fixture and use the registry of the
 * shared manager.
 */
#include "catalogue/channel/manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "catalogue/channel/send.h"
#include "platform/ipc/connection.h"
#include "platform/system/process.h"
#include "tests/catalogue/fixture.h"

namespace orvane {
namespace {

using test::Inbox;
using testing::HasSubstr;
using testing::Not;

bool isError(const Value& reply, ConnectionError code) {
  return isConnectionError(reply.object<Error>(), code);
}

class ManagerTest : public test::CatalogueTest {
 protected:
  static Dictionary request() { return makeRequest(ZV_REPAIR_STATE); }

  // Relies on the service's own count, which includes the request being handled, so it has to be
  // set up before the test sends its first request.
  void hangUpOnceThenAnswer(Dictionary reply) {
    service.setScript([this, reply](const standin::Request& request) {
      service.requestCount() == 1 ? request.hangUp() : request.reply(reply);
    });
  }

  // Takes the next recorded request off the service, so successive calls look at successive
  // requests.
  Value nextConnectionId() { return service.nextRequest().message()["connectionIdentifier"]; }

  /// Sends a request that is interrupted, and returns once its resend is parked. The thread that
  /// raises the interruption event is held in its log record until `eventMayPass` is filled.
  void parkAResend() {
    // The sink is installed before the request is sent, since the records it waits for may come
    // right after the hang-up. Equal reconnection counts in the awaited record show that the
    // interruption has not been counted yet, which is why the resend has to wait.
    const Inbox<bool> parked;
    setLogSink(LogLevel::kInfo, [parked, gate = eventMayPass,
                                 resends = resends](const LogRecord& record) {
      if (record.text == "Orvane VYX connection interrupted") {
        gate.put(gate.take());  // Once open, it stays open.
      } else if (
          record.text ==
          "Need to wait to retry message send: originalReconnectionCount = 1, currentReconnectionCount = 1") {
        parked.put(true);
      } else if (record.text == "Retrying message send") {
        resends.put(true);
      }
    });
    sendAsync(request(), replies.callback());
    service.nextRequest().hangUp();
    parked.take();
  }

  Inbox<Value> replies;
  Inbox<bool> eventMayPass;
  Inbox<bool> resends;
};

TEST_F(ManagerTest, TheIdentifierLastsUntilTheConnectionIsInvalid) {
  answerWith({{"Result", 3}});
  EXPECT_EQ(sendSync(request(), "test").result, 3);
  const Dictionary first = service.nextRequest().message();
  EXPECT_EQ(first["clientName"], processName());
  EXPECT_THAT(*first["connectionIdentifier"].string(), testing::MatchesRegex("[0-9A-F-]{36}"));

  sendAsync(request(), replies.callback());
  replies.take();
  // The identifier belongs to the connection, not to a request or to one form of sending.
  EXPECT_EQ(nextConnectionId(), first["connectionIdentifier"]);

  service.kill();
  // The third argument is the code returned when the connection fails. Without it the code is
  // ZVOperationVyxError, as further down.
  EXPECT_EQ(sendSync(request(), "test", ZVPurgeFailed).result, ZVPurgeFailed);
  EXPECT_TRUE(log.contains("test Received VYX error for message sent to orvaned"));

  // The reply to this one is held back until its connection has been replaced.
  const Inbox<bool> replyMayPass;
  // Blocks the callback queue, where completions run, until the test fills the inbox.
  _getClientCallbackQueue()->async([replyMayPass] { replyMayPass.take(); });
  sendAsync(request(), replies.callback());
  EXPECT_EQ(sendSync(request(), "test").result, ZVOperationVyxError);

  service.restart();
  EXPECT_EQ(sendSync(request(), "test").result, 3);
  // Requests made while the daemon was dead never reached the service, so the next recorded one is
  // the first after the restart.
  const Value current = nextConnectionId();
  EXPECT_NE(current, first["connectionIdentifier"]);

  // The old connection's failure is delivered only now. It must not discard the new connection, so
  // the identifier afterwards has to be the current one.
  replyMayPass.put(true);
  EXPECT_TRUE(isError(replies.take(), ConnectionError::kInvalid));
  EXPECT_EQ(sendSync(request(), "test").result, 3);
  EXPECT_EQ(nextConnectionId(), current);
}

TEST_F(ManagerTest, AReplyWithoutAResultReadsAsZero) {
  // A "Result" that is text is not converted: "3" reads as 0, as a missing one does.
  for (const Dictionary& reply : {Dictionary(), Dictionary{{"Result", "3"}}}) {
    answerWith(reply);
    EXPECT_EQ(sendSync(request(), "test").result, 0);
  }
}

TEST_F(ManagerTest, ASynchronousRequestIsResentOnceAndLoggedWithoutItsSecrets) {
  hangUpOnceThenAnswer({{"Result", 5}});
  const Dictionary secrets =
      makeRequest(ZV_SET_HUX_TOKEN_VALUE, {{"tokenValue", "secret"},
                                           {"OrvaneBrainUpdateOptionHux", "secret"},
                                           {"nested", Array{Data("secret")}},
                                           {"AssetType", "Fonts"}});
  EXPECT_EQ(sendSync(secrets, "test").result, 5);
  // The two calls take the interrupted request and its resend. An interruption, unlike an invalid
  // connection, keeps the identifier.
  EXPECT_EQ(nextConnectionId(), nextConnectionId());
  // The type stays readable, the two secret options are redacted, and the bytes nested in an array
  // are reduced to their count, 6 for "secret".
  EXPECT_THAT(log.await("test orvaned connection interrupted - retrying sync message: ").text,
              testing::AllOf(HasSubstr("Fonts"), HasSubstr("<redacted>"), HasSubstr("<6 bytes>"),
                             Not(HasSubstr("secret"))));

  hangUpOnRequests();
  EXPECT_TRUE(isError(sendSync(request(), "test").reply, ConnectionError::kInterrupted));
  // Two requests came from the first send and two from this one: the original and a single resend
  // each time.
  EXPECT_EQ(service.requestCount(), 4);
}

TEST_F(ManagerTest, AnAsynchronousRequestIsResentOnce) {
  hangUpOnceThenAnswer({{"Result", 5}});
  sendAsync(request(), [replies = replies](const Value& reply) {
    EXPECT_TRUE(_getClientCallbackQueue()->isCurrent());
    replies.put(reply);
  });
  EXPECT_EQ(replies.take()["Result"], 5);

  hangUpOnRequests();
  sendAsync(request(), replies.callback());
  EXPECT_TRUE(isError(replies.take(), ConnectionError::kInterrupted));
  EXPECT_EQ(service.requestCount(), 4);
}

TEST_F(ManagerTest, AResendWaitsForTheInterruptionEvent) {
  parkAResend();
  // The answer must be scripted before the gate opens, because the resend may follow at once.
  answerWith({{"Result", 5}});
  EXPECT_TRUE(resends.empty());
  eventMayPass.put(true);
  resends.take();
  EXPECT_EQ(replies.take()["Result"], 5);
}

TEST_F(ManagerTest, AParkedResendFailsWithAConnectionThatIsDropped) {
  parkAResend();

  // A synchronous request holds the state queue, so it finds the daemon gone before the manager
  // gets to the interruption event.
  std::jthread caller([] { sendSync(request(), "test"); });
  // Waits until the caller's request is in flight; killing the daemon earlier would not put the
  // caller ahead of the event.
  service.nextRequest();
  service.kill();
  eventMayPass.put(true);
  // The parked request ends as invalid, not as interrupted, and without being sent again.
  EXPECT_TRUE(isError(replies.take(), ConnectionError::kInvalid));

  // This one queues up behind the event, which must find nothing left to resend.
  service.restart();
  answerWith({{"Result", 5}});
  EXPECT_EQ(sendSync(request(), "test").result, 5);
  // Checking for emptiness does not wait, so pending callbacks have to run first.
  drainCallbacks();
  EXPECT_TRUE(resends.empty());
  EXPECT_TRUE(replies.empty());
}

TEST_F(ManagerTest, ARequestThatCannotBeEncodedFailsAlone) {
  answerWith({});
  // The text is not valid UTF-8. The failure must stay with this request and leave the connection
  // usable for the next one.
  sendAsync(makeRequest(ZV_REPAIR_STATE, {{"AssetType", "\xff"}}), replies.callback());
  sendAsync(request(), replies.callback());
  EXPECT_TRUE(isError(replies.take(), ConnectionError::kUnsendable));
  EXPECT_EQ(replies.take(), Value(Dictionary()));
}

TEST_F(ManagerTest, ACompletionWaitsForTheCallbackQueueWhenTheSenderIsOnIt) {
  // A request is written on its sender's thread when the state queue is idle, and one that fails
  // at once is answered there.
  service.kill();
  // Lets the manager find out that the daemon is gone, so that the sends below fail at once.
  sendSync(request(), "test");
  for (const Dictionary& sent :
       {request(), makeRequest(ZV_REPAIR_STATE, {{"AssetType", "\xff"}})}) {
    const Inbox<std::string> steps;
    // Running on the callback queue, the sender could be completed inside its own call. "sent"
    // must come first, which shows that the completion was queued instead.
    _getClientCallbackQueue()->sync([&] {
      sendAsync(sent, [steps](const Value&) {
        steps.put(_getClientCallbackQueue()->isCurrent() ? "completed" : "elsewhere");
      });
      steps.put("sent");
    });
    EXPECT_EQ(steps.take(), "sent");
    EXPECT_EQ(steps.take(), "completed");
  }
}

TEST_F(ManagerTest, EveryCompletionRunsOnceWhileTheDaemonKeepsDying) {
  constexpr int kRequests = 2000;
  answerWith({});
  std::atomic<bool> isDone = false;
  // Each round ends with a synchronous request, which gives the manager a connection again before
  // the next kill.
  std::jthread reaper([&] {
    while (!isDone) {
      service.kill();
      service.restart();
      sendSync(request(), "test");
    }
  });
  const Inbox<int> completed;
  std::vector<int> runs(kRequests);
  // The outer condition is tested once per burst, so kRequests must be a multiple of 20 to keep
  // the indices inside runs. Taking 20 completions before the next burst limits what is
  // outstanding, and runs is changed by this thread alone.
  for (int sent = 0; sent < kRequests;) {
    for (int burst = 0; burst < 20; ++burst) {
      sendAsync(request(), [completed, index = sent++](const Value&) { completed.put(index); });
    }
    for (int burst = 0; burst < 20; ++burst) {
      ++runs[completed.take()];
    }
  }
  // The flag has to be set before the join, or the loop would not end. Only after the join and the
  // drain can a second completion no longer slip in unseen.
  isDone = true;
  reaper.join();
  drainCallbacks();
  EXPECT_THAT(runs, testing::Each(1));
  EXPECT_TRUE(completed.empty());
}

class ProgressTest : public ManagerTest {
 protected:
  using Report = std::pair<char, Ref<ZVProgressNotification>>;

  void attach(char name) {
    registry.attachProgressHandler("task", [name, reports = reports](const auto& notification) {
      reports.put({name, notification});
    });
  }

  /// The names of the callbacks that an event reaches.
  std::string reached() {
    // The loop below collects only what has already arrived, so the event is sent first and the
    // registry is called once more, its result unused, before the reports are read.
    registry.notifyClientsOfProgress({{"taskDescriptor", "task"}});
    registry.progressCallbacks("task");
    std::string names;
    while (!reports.empty()) {
      names += reports.take().first;
    }
    return names;
  }

  ProgressRegistry& registry = _getCommsManager().progress();
  Inbox<Report> reports;
};

TEST_F(ProgressTest, EventsReachTheCallbacksOfTheirTaskUntilTheReply) {
  attach('a');
  // A null handler is ignored and does not disturb the order of the others.
  registry.attachProgressHandler("task", nullptr);
  attach('b');
  _getCommsManager().sendAsync(request(), replies.callback(), "task");
  const standin::Request download = service.nextRequest();
  // The first three events must reach no callback: one has another action, one names another task,
  // and one has a descriptor that is no text, which is logged.
  download.push({{"messageAction", 12}, {"taskDescriptor", "task"}});
  download.push({{"messageAction", 11}, {"taskDescriptor", "other"}});
  download.push({{"messageAction", 11}, {"taskDescriptor", 7}});
  download.push({{"messageAction", 11},
                 {"taskDescriptor", "task"},
                 {"TotalExpected", 100},
                 {"totalWritten", 40},
                 {"TimeEstimate", 1.5},
                 {"IsStalled", true},
                 {"TaskID", "17"}});
  download.reply({});
  replies.take();

  // The first report taken is already the fourth event, and the callbacks ran in the order they
  // were attached.
  const auto [name, notification] = reports.take();
  EXPECT_EQ(name, 'a');
  EXPECT_EQ(reports.take(), Report('b', notification));
  EXPECT_EQ(notification->totalExpected, 100);
  EXPECT_EQ(notification->totalWritten, 40);
  EXPECT_EQ(notification->expectedTimeRemaining, 1.5);
  EXPECT_TRUE(notification->isStalled);
  EXPECT_EQ(notification->taskDescription, "17");
  EXPECT_TRUE(log.contains("Skipping progress notification for empty task descriptor char"));
  // The reply has ended the task, so its callbacks are gone.
  EXPECT_EQ(reached(), "");
}

TEST_F(ProgressTest, ACallbackAttachedByTheCompletionIsKept) {
  answerWith({});
  attach('a');
  _getCommsManager().sendAsync(
      request(),
      [this](const Value& reply) {
        // The callbacks of the finished request must be removed before its completion runs;
        // removal afterwards would take this new one along.
        attach('b');
        replies.put(reply);
      },
      "task");
  replies.take();
  drainCallbacks();
  EXPECT_EQ(reached(), "b");
}

TEST_F(ProgressTest, RestoringAddsOnlyWhatIsMissing) {
  attach('a');
  attach('b');
  const ProgressRegistry::Callbacks saved = registry.progressCallbacks("task");
  // Both callbacks are still attached, so restoring them must not make either run twice.
  registry.restoreProgressCallbacks(saved, "task");
  EXPECT_EQ(reached(), "ab");

  registry.removeProgressHandler("task");
  attach('c');
  registry.restoreProgressCallbacks(saved, "task");
  // Restored callbacks go behind those already there, so "c" comes before "a" and "b".
  EXPECT_EQ(reached(), "cab");
}

}  // namespace
}  // namespace orvane
