#include <fcntl.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "orvane/platform/queue/queue.h"
#include "platform/ipc/io_thread.h"
#include "tests/platform/ipc/connection_fixture.h"

namespace orvane {
namespace {

using ConnectionTest = ConnectionFixture;

/// Far more than a socket holds.
std::string largeText() { return std::string(std::size_t{4} << 20, 'x'); }

/// How often the I/O thread has gone to sleep.
long ioThreadSleeps() {
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream status(task.path() / "status");
    bool isIoThread = false;
    for (std::string word; status >> word;) {
      isIoThread = isIoThread || word == "orvane.io";
      if (long count = 0; isIoThread && word == "voluntary_ctxt_switches:" && status >> count) {
        return count;
      }
    }
  }
  throw std::runtime_error("no I/O thread");
}

/// Enough blocking calls, close enough on one another, for the socket to be kept for them.
void makeFrequentCalls(Connection& connection) {
  for (int i = 0; i < 100; ++i) {
    connection.sendSync({});
  }
}

int inheritableDescriptors() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    count += fcntl(std::stoi(entry.path().filename()), F_GETFD) == 0 ? 1 : 0;
  }
  return count;
}

TEST_F(ConnectionTest, HandsOnRepliesAndEventsInTheOrderTheyArrive) {
  Service service(kServiceName);
  connection.send(saying("one"), record("first"));
  EXPECT_EQ(connection.send(saying("note")), nullptr);
  connection.send(saying("two"), record("second"));
  connection.send(saying("three"), nullptr);

  const Request first = service.nextRequest();
  EXPECT_FALSE(service.nextRequest().wantsReply());
  echo(service.nextRequest());
  echo(service.nextRequest());
  service.push(saying("between"));
  echo(first);

  EXPECT_EQ(seen.take(), "second: two");
  EXPECT_EQ(seen.take(), "event: between");
  EXPECT_EQ(seen.take(), "first: one");
}

TEST_F(ConnectionTest, ABlockedCallerHandsOnWhatPrecedesItsReplyAndThenLeavesTheReadingAgain) {
  Service service(kServiceName);
  connection.send(saying("early"), record("reply"));
  service.setScript([early = service.nextRequest()](const Request& request) {
    echo(early);
    request.push(saying("before"));
    echo(request);
  });

  EXPECT_EQ(textOf(connection.sendSync(saying("mine"))), "mine");
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.take(), "reply: early");
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.take(), "event: before");

  service.push(saying("after"));
  EXPECT_EQ(seen.take(), "event: after");
}

TEST_F(ConnectionTest, BlockedCallersAreAnsweredInAnyOrder) {
  Service service(kServiceName);
  std::vector<std::jthread> callers;
  std::vector<Request> requests;
  for (const char* name : {"a", "b", "c", "d"}) {
    callers.emplace_back([this, name] { record(name)(connection.sendSync(saying(name))); });
    requests.push_back(service.nextRequest());
  }
  // The first caller is the reader: it serves another, and then has to pass its role on.
  for (const auto& [index, expected] :
       {std::pair{2, "c: c"}, {0, "a: a"}, {3, "d: d"}, {1, "b: b"}}) {
    echo(requests[index]);
    EXPECT_EQ(seen.take(), expected);
  }
}

TEST_F(ConnectionTest, BlockingCallsDoNotWakeTheIoThread) {
  Service service(kServiceName, echo);
  connection.send(saying("started"), record("reply"));
  seen.take();

  const long before = ioThreadSleeps();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 1000; ++i) {
    connection.sendSync({});
  }
  // A reminder may also have to wait for a lock or two.
  const long sleeps = ioThreadSleeps() - before;
  const auto reminders = (std::chrono::steady_clock::now() - start) / SocketWatch::kReminderDelay;
  EXPECT_LT(sleeps, 20 + 3 * reminders);
}

TEST_F(ConnectionTest, HearsThePeerAfterARunOfBlockingCallsAndThenSleeps) {
  Service service(kServiceName, echo, /*recordsRequests=*/false);
  for (int round = 0; round < 5; ++round) {
    makeFrequentCalls(connection);
    service.push(saying("news"));
    EXPECT_EQ(seen.take(), "event: news");
  }

  makeFrequentCalls(connection);
  const long before = ioThreadSleeps();
  std::this_thread::sleep_for(25 * SocketWatch::kReminderDelay);
  EXPECT_LT(ioThreadSleeps() - before, 5);

  makeFrequentCalls(connection);
  service.kill();
  EXPECT_EQ(seen.take(), "event: connection interrupted");
}

TEST_F(ConnectionTest, HearsThePeerAfterBlockingCallsWhoseSpellAnAsynchronousReplyEnded) {
  Service service(kServiceName, echo, /*recordsRequests=*/false);
  for (int round = 0; round < 3; ++round) {
    makeFrequentCalls(connection);
    // Read by the I/O thread while the socket is kept for the callers, whose reminder then comes
    // to a socket that is no longer kept.
    connection.send(saying("between"), record("reply"));
    EXPECT_EQ(seen.take(), "reply: between");
    std::this_thread::sleep_for(3 * SocketWatch::kReminderDelay);

    makeFrequentCalls(connection);
    service.push(saying("news"));
    EXPECT_EQ(seen.take(), "event: news");
  }
}

TEST_F(ConnectionTest, LeavesNoDescriptorToAProgramThatTheHostStarts) {
  const int before = inheritableDescriptors();
  Service service(kServiceName, echo);
  EXPECT_EQ(textOf(connection.sendSync(saying("open"))), "open");
  EXPECT_EQ(inheritableDescriptors(), before);
}

TEST_F(ConnectionTest, SendsDoNotBlockOnAPeerThatHasStoppedReading) {
  const test::Inbox<bool> resume;
  Service service(kServiceName, [resume](const Request& request) {
    if (!request.wantsReply()) {
      resume.take();
    }
    echo(request);
  });
  connection.send(saying("stop"));
  constexpr int kCount = 10'000;
  const std::string padding(200, '.');
  for (int i = 0; i < kCount; ++i) {
    connection.send(saying(padding + std::to_string(i)), record("reply"));
  }

  resume.put(true);
  for (int i = 0; i < kCount; ++i) {
    ASSERT_EQ(seen.take(), "reply: " + padding + std::to_string(i));
  }
}

TEST_F(ConnectionTest, ALargeCallSurvivesSignalsAndAPeerThatWritesBeforeItReads) {
  struct sigaction withoutRestart {};
  withoutRestart.sa_handler = [](int) {};
  sigaction(SIGUSR1, &withoutRestart, nullptr);
  const std::jthread signaller([caller = pthread_self()](const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      pthread_kill(caller, SIGUSR1);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  Service service(kServiceName, [](const Request& request) {
    request.push(saying(largeText()));
    echo(request);
  });

  connection.send(saying("write first"));
  EXPECT_TRUE(textOf(connection.sendSync(saying(largeText()))) == largeText());
  EXPECT_TRUE(seen.take() == "event: " + largeText());
}

TEST_F(ConnectionTest, WhatAHandlerHoldsMayUseTheConnectionAsItIsDestroyed) {
  Service service(kServiceName);
  std::shared_ptr<void> held(
      nullptr, [this](void*) { record("destructor")(connection.sendSync(saying("late"))); });
  connection.send({}, [held = std::move(held)](const Incoming&) {});

  echo(service.nextRequest());
  echo(service.nextRequest());
  EXPECT_EQ(seen.take(), "destructor: late");
}

TEST_F(ConnectionTest, MayBeDestroyedFromAQueueThatItsHandlerPostedTo) {
  Service service(kServiceName, echo);
  for (const char* name : {kServiceName, "absent"}) {
    for (int i = 0; i < 100; ++i) {
      auto* doomed = new Connection({.serviceName = name});
      doomed->send({}, [doomed, seen = seen](const Incoming&) {
        Queue::concurrent()->async([doomed, seen] {
          delete doomed;
          seen.put("gone");
        });
      });
      seen.take();
    }
  }
}

TEST_F(ConnectionTest, EveryRequestIsAnsweredOnceWhileTheServiceComesAndGoes) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 400;
  std::atomic<int> served = 0;
  Service service(kServiceName);
  service.setScript([&](const Request& request) {
    const int count = ++served;
    if (count % 101 == 0) {
      service.restart();
    } else if (count % 37 == 0) {
      request.sendBytes(Data("garbage"));
    }
    request.push({});
    echo(request);
  });

  const test::Inbox<int> answered;
  std::atomic<int> handlersRunning = 0;
  const auto check = [&](int id, const Incoming& reply) {
    EXPECT_TRUE(reply.error || textOf(reply) == std::to_string(id));
    answered.put(id);
  };
  {
    std::vector<std::jthread> callers;
    for (int thread = 0; thread < kThreads; ++thread) {
      callers.emplace_back([&, thread] {
        for (int id = thread * kRounds; id < (thread + 1) * kRounds; ++id) {
          if (id % 3 == 0) {
            check(id, connection.sendSync(saying(std::to_string(id))));
            continue;
          }
          connection.send(saying(std::to_string(id)), [&, id](const Incoming& reply) {
            EXPECT_EQ(++handlersRunning, 1);
            check(id, reply);
            --handlersRunning;
          });
        }
      });
    }
  }
  // Its answer comes after every other handler has returned.
  connection.sendSync({});

  std::vector<int> answers(kThreads * kRounds);
  while (!answered.empty()) {
    ++answers[answered.take()];
  }
  EXPECT_EQ(answers, std::vector<int>(answers.size(), 1));
}

}  // namespace
}  // namespace orvane
