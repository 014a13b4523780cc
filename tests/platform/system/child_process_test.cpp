/*
 * Starts real programs and checks what passes between parent and child: arguments, piped data,
 * exit status, signal settings and descriptors.
 */
#include "platform/system/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>

namespace orvane {
namespace {

constexpr auto kPipe = ChildProcess::Stream::kPipe;

// 4 MiB is far above the usual 64 KiB of a Linux pipe, so a write cannot finish unless the child
// reads.
Data moreThanAPipeHolds() { return Data(std::string(std::size_t{4} << 20, 'x')); }

TEST(ChildProcess, GetsItsArgumentsAsTheyAre) {
  const auto child = ChildProcess::start(
      {.program = "/bin/echo", .arguments = {"$HOME;", "a  *"}, .output = kPipe});
  EXPECT_EQ(child->readOutput(), Data("$HOME; a  *\n"));
  EXPECT_EQ(child->wait(), 0);
}

TEST(ChildProcess, ReadsItsInputToTheEnd) {
  const auto child = ChildProcess::start({.program = "/bin/sh",
                                          .arguments = {"-c", "wc -c; exit 3"},
                                          .input = kPipe,
                                          .output = kPipe});
  EXPECT_TRUE(child->writeInput(moreThanAPipeHolds()));
  // wc prints its count only at the end of its input, so reading the output before this would wait
  // forever.
  EXPECT_TRUE(child->closeInput());
  EXPECT_EQ(child->readOutput(), Data("4194304\n"));
  EXPECT_EQ(child->wait(), 3);
}

TEST(ChildProcess, ReportsAProgramThatCannotStart) {
  Ref<Error> error;
  EXPECT_EQ(ChildProcess::start({.program = "/no/such/program"}, &error), nullptr);
  EXPECT_EQ(error->code(), ENOENT);
}

TEST(ChildProcess, ABrokenPipeIsAnErrorAndNoSignal) {
  // The default action of SIGPIPE ends the process, so a signal that got through would end the
  // test run.
  std::signal(SIGPIPE, SIG_DFL);
  Ref<Error> error;
  const auto child = ChildProcess::start({.program = "/bin/true", .input = kPipe});
  EXPECT_FALSE(child->writeInput(moreThanAPipeHolds(), &error));
  EXPECT_EQ(error->code(), EPIPE);

  sigset_t blocked;
  // The write must also leave the thread's signal mask as it found it.
  pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
  EXPECT_EQ(sigismember(&blocked, SIGPIPE), 0);
}

TEST(ChildProcess, InheritsNeitherSignalSettingsNorDescriptors) {
  // Opened without O_CLOEXEC, so a plain exec would pass it on.
  const Descriptor inheritable(open("/dev/null", O_RDONLY));
  sigset_t term;
  sigemptyset(&term);
  sigaddset(&term, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &term, nullptr);
  std::signal(SIGTERM, SIG_IGN);

  // The shell signals itself only if the descriptor is absent, and the signal works only if
  // SIGTERM is neither blocked nor ignored. An exit status of 143 therefore proves all three.
  const std::string script =
      "[ -e /proc/$$/fd/" + std::to_string(inheritable.number()) + " ] || kill -TERM $$";
  EXPECT_EQ(ChildProcess::start({.program = "/bin/sh", .arguments = {"-c", script}})->wait(),
            128 + SIGTERM);

  std::signal(SIGTERM, SIG_DFL);
  pthread_sigmask(SIG_UNBLOCK, &term, nullptr);
}

TEST(ChildProcess, IsKilledAndReapedWhenLetGo) {
  ASSERT_NE(ChildProcess::start({.program = "/bin/sleep", .arguments = {"1000"}}), nullptr);
  // -1 means there is no child left; 0 would mean one still runs, and a process id that one had
  // not been reaped.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

}  // namespace
}  // namespace orvane
