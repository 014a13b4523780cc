#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/queue/clock.h"
#include "platform/system/root.h"
#include "standin/listener.h"
#include "standin/peer.h"
#include "tests/platform/ipc/connection_fixture.h"

namespace orvane {
namespace {

using ConnectionFailureTest = ConnectionFixture;

/// Serves from a child process that runs as `user`, echoes the first request and ignores the rest.
/// It must be made before the test starts a thread.
class ServiceProcess {
 public:
  explicit ServiceProcess(uid_t user = geteuid()) {
    const Descriptor listener = standin::listenAs(kServiceName, 1);
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    pid_ = fork();
    if (pid_ == 0) {
      // A socket has the credentials of whoever last called listen().
      if (setuid(user) == 0 && listen(listener.number(), 1) == 0 && close(ready[1]) == 0) {
        serve(listener);
      }
      _exit(EXIT_FAILURE);
    }
    close(ready[1]);
    char none = 0;
    EXPECT_EQ(read(Descriptor(ready[0]).number(), &none, 1), 0);
  }

  ~ServiceProcess() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }

 private:
  static void serve(const Descriptor& listener) {
    standin::Peer peer(Descriptor(accept(listener.number(), nullptr, nullptr)));
    std::vector<Frame> frames;
    while (frames.empty() && peer.receive(frames)) {
    }
    if (!frames.empty()) {
      peer.send(standin::frameBytes(FrameKind::kReply, frames[0].serial,
                                    frames[0].message.decodeEntries(propertyListClasses())));
    }
    pause();
  }

  pid_t pid_;
};

TEST_F(ConnectionFailureTest, AnAbsentServiceIsInvalidUntilItAppears) {
  EXPECT_TRUE(seen.empty());
  connection.send({}, record("reply"));
  EXPECT_EQ(seen.take(), "reply: connection invalid");
  EXPECT_TRUE(isConnectionError(connection.send({}), ConnectionError::kInvalid));
  EXPECT_EQ(connection.sendSync({}).error->underlyingError()->code(), ENOENT);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(seen.take(), "event: connection invalid");
  }

  Service service(kServiceName, echo);
  EXPECT_EQ(textOf(connection.sendSync(saying("there"))), "there");
  EXPECT_EQ(service.requestCount(), 1U);
}

TEST_F(ConnectionFailureTest, ANameThatDoesNotFitReachesNoOtherService) {
  const std::string longest(107 - rootedPath("/run/orvane/").size(), 'n');
  Service service(longest, echo);
  EXPECT_EQ(Connection({.serviceName = longest}).sendSync({}).error, nullptr);

  Service other("n", echo);
  for (const std::string& name : {longest + "n", std::string("./n"), std::string("n\0", 2), {}}) {
    EXPECT_EQ(serviceSocketPath(name), std::nullopt);
    EXPECT_EQ(textOf(Connection({.serviceName = name}).sendSync({})), "connection invalid");
  }
}

TEST_F(ConnectionFailureTest, ABrokenStreamInterruptsEachRequestThenRaisesOneEvent) {
  const auto frame = [](FrameKind kind, std::uint64_t serial) {
    return Data(standin::frameBytes(kind, serial, {}));
  };
  const std::pair<const char*, std::function<void(const Request&)>> faults[] = {
      {"hang-up", &Request::hangUp},
      {"garbage", [](const Request& request) { request.sendBytes(Data("garbage")); }},
      {"cut short",
       [](const Request& request) {
         request.sendBytes(request.replyFrame({}).slice(0, 6));
         request.hangUp();
       }},
      {"second reply", echo},
      {"unknown serial",
       [&](const Request& request) { request.sendBytes(frame(FrameKind::kReply, 9999)); }},
      {"request",
       [&](const Request& request) { request.sendBytes(frame(FrameKind::kRequest, 1)); }},
  };
  Service service(kServiceName);
  for (const auto& [name, fault] : faults) {
    SCOPED_TRACE(name);
    for (const char* label : {"a", "b", "c"}) {
      connection.send(saying("in time"), record(label));
    }
    service.nextRequest();
    const Request answered = service.nextRequest();
    service.nextRequest();
    echo(answered);
    fault(answered);

    EXPECT_EQ(seen.take(), "b: in time");
    EXPECT_EQ(seen.take(), "a: connection interrupted");
    EXPECT_EQ(seen.take(), "c: connection interrupted");
    EXPECT_EQ(seen.take(), "event: connection interrupted");
  }
}

TEST_F(ConnectionFailureTest, AFailedWriteLosesNoReplyThatHasArrived) {
  const test::Inbox<bool> resume;
  Service service(kServiceName);
  // Keeps the I/O thread from reading until the write has failed.
  connection.send({}, [resume, seen = seen](const Incoming&) {
    seen.put("held");
    resume.take();
  });
  connection.send(saying("last words"), record("reply"));
  echo(service.nextRequest());
  seen.take();
  echo(service.nextRequest());
  service.kill();

  EXPECT_TRUE(isConnectionError(connection.send({}), ConnectionError::kInterrupted));
  resume.put(true);
  EXPECT_EQ(seen.take(), "reply: last words");
  EXPECT_EQ(seen.take(), "event: connection interrupted");
}

TEST_F(ConnectionFailureTest, SurvivesTheKillingOfTheServicesProcess) {
  {
    const ServiceProcess process;
    EXPECT_EQ(textOf(connection.sendSync(saying("alive"))), "alive");
    connection.send(saying(std::string(1 << 20, 'x')), record("half written"));
  }
  EXPECT_EQ(seen.take(), "half written: connection interrupted");
  EXPECT_EQ(seen.take(), "event: connection interrupted");
  EXPECT_EQ(textOf(connection.sendSync({})), "connection invalid");
  EXPECT_EQ(seen.take(), "event: connection invalid");

  Service service(kServiceName, echo);
  EXPECT_EQ(textOf(connection.sendSync(saying("again"))), "again");
  service.kill();
  EXPECT_EQ(seen.take(), "event: connection interrupted");
}

TEST_F(ConnectionFailureTest, APrivilegedConnectionRefusesAnotherUsersService) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "only root can serve as another user";
  }
  Connection privileged({.serviceName = kServiceName, .isPrivileged = true});
  {
    const ServiceProcess process(/*user=*/65534);
    const Ref<Error> error = privileged.sendSync({}).error;
    ASSERT_TRUE(isConnectionError(error, ConnectionError::kInvalid));
    EXPECT_EQ(error->underlyingError()->code(), EPERM);
  }
  Service service(kServiceName, echo);
  EXPECT_EQ(privileged.sendSync({}).error, nullptr);
}

TEST_F(ConnectionFailureTest, AFullBacklogMakesRequestsWait) {
  Service service("spare", echo);
  ManualClock clock;
  const Descriptor listener = standin::listenAs(kServiceName, 0);
  Connection({.serviceName = kServiceName}).send({});

  connection.send(saying("patient"), record("reply"));
  const std::jthread caller([this] { record("blocked")(connection.sendSync(saying("too"))); });
  clock.advanceToNextDeadline();
  clock.advanceToNextDeadline();
  EXPECT_TRUE(seen.empty());

  // Renamed, so that no attempt finds the socket missing.
  std::filesystem::rename(*serviceSocketPath("spare"), *serviceSocketPath(kServiceName));
  while (seen.empty()) {
    clock.advance(std::chrono::seconds(1));
    std::this_thread::yield();
  }
  EXPECT_EQ(seen.take(), "reply: patient");
  EXPECT_EQ(seen.take(), "blocked: too");
}

TEST_F(ConnectionFailureTest, AMessageThatCannotBeEncodedFailsAlone) {
  Service service(kServiceName);
  connection.send(saying("fine"), record("other"));
  const Dictionary notUtf8 = saying("\xff");

  EXPECT_TRUE(isConnectionError(connection.send(notUtf8), ConnectionError::kUnsendable));
  EXPECT_TRUE(isConnectionError(connection.sendSync(notUtf8).error, ConnectionError::kUnsendable));
  connection.send(notUtf8, record("reply"));
  EXPECT_EQ(seen.take(), "reply: message cannot be encoded");
  // Nothing of the failed ones was left in the stream.
  connection.send(saying("after"), record("later"));
  echo(service.nextRequest());
  EXPECT_EQ(seen.take(), "other: fine");
  echo(service.nextRequest());
  EXPECT_EQ(seen.take(), "later: after");
}

TEST_F(ConnectionFailureTest, CancellingReleasesBlockedCallersAndRaisesNoEvent) {
  Service service(kServiceName);
  {
    const auto call = [this] { record("blocked")(connection.sendSync({})); };
    const std::jthread reader(call);
    const std::jthread follower(call);
    service.nextRequest();
    service.nextRequest();
    connection.cancel();
  }
  connection.send({}, record("later"));

  EXPECT_EQ(seen.take(), "blocked: connection invalid");
  EXPECT_EQ(seen.take(), "blocked: connection invalid");
  EXPECT_EQ(seen.take(), "later: connection invalid");
  EXPECT_TRUE(seen.empty());
}

TEST(ConnectionDeathTest, AProcessExitsCleanlyWithRequestsInFlight) {
  const auto exitWhileBusy = [] {
    const Service service(kServiceName, echo);
    Connection connection({.serviceName = kServiceName});
    for (int i = 0; i < 2000; ++i) {
      connection.send({}, [](const Incoming&) {});
    }
    std::exit(0);
  };
  EXPECT_EXIT(exitWhileBusy(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace orvane
