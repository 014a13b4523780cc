#include "bench/standin_process.h"

#include <sched.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

#include "bench/measure.h"

namespace orvane::bench {

void runOnProcessor(int processor) {
  cpu_set_t only{};
  CPU_SET(processor, &only);
  check(sched_setaffinity(0, sizeof only, &only) == 0, "cannot choose the processor");
}

StandInProcess::StandInProcess(int processor) {
  std::array<int, 2> ends{};
  check(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) == 0, "no socket pair");
  identifier_ = fork();
  check(identifier_ >= 0, "cannot start a process");
  if (identifier_ == 0) {
    runOnProcessor(processor);
    dup2(ends[1], STDIN_FILENO);
    execl(ORVANE_BENCH_STANDIN, ORVANE_BENCH_STANDIN, nullptr);
    std::_Exit(EXIT_FAILURE);
  }
  close(ends[1]);
  socket_ = ends[0];
  check(recv(socket_, &replySizes_, sizeof replySizes_, MSG_WAITALL) == sizeof replySizes_,
        "the stand-in did not start");
}

StandInProcess::~StandInProcess() {
  close(socket_);
  waitpid(identifier_, nullptr, 0);
}

void StandInProcess::bareRoundTrip() const {
  static constexpr std::array<char, kBareRequestSize> kRequest{};
  std::array<char, kBareReplySize> reply;
  check(send(socket_, kRequest.data(), kRequest.size(), MSG_NOSIGNAL) == std::ssize(kRequest) &&
            recv(socket_, reply.data(), reply.size(), MSG_WAITALL) == std::ssize(reply),
        "a bare round trip failed");
}

}  // namespace orvane::bench
