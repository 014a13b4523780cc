/*
 * Runs a child process pinned to one processor and swaps raw byte frames with it over a socket
 * pair, or, for a replay, with the service whose address the child sends. Constructing
 * `BareExchanges` is the handshake: the order goes out, the sizes come back, and the buffers are
 * cut to fit before any exchange. For a pipelined order it also starts the reader thread, which
 * collects replies while `pipeline` sends, and the two meet at the promise `received_`.
 */
#include "bench/standin_process.h"

#include <sched.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "bench/measure.h"

namespace orvane::bench {
namespace {

bool sendAll(int socket, const void* bytes, std::size_t size) {
  // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would end the
  // process. A partial send counts as failure.
  return send(socket, bytes, size, MSG_NOSIGNAL) == static_cast<ssize_t>(size);
}

bool receiveAll(int socket, void* bytes, std::size_t size) {
  // MSG_WAITALL blocks until `size` bytes are in, so a smaller count means end of stream, an error
  // or an interruption.
  return recv(socket, bytes, size, MSG_WAITALL) == static_cast<ssize_t>(size);
}

BareOrder replayOf(BareOrder order) {
  order.isReplay = true;
  return order;
}

}  // namespace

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
    // The copy on descriptor 0 does not inherit close-on-exec, so it survives `execl` while both
    // original ends close.
    dup2(ends[1], STDIN_FILENO);
    execl(ORVANE_BENCH_STANDIN, ORVANE_BENCH_STANDIN, nullptr);
    // Reached only if `execl` fails. `_Exit` skips the exit handlers and stream flushes that the
    // child copied from its parent.
    std::_Exit(EXIT_FAILURE);
  }
  // Without this close, the parent would itself hold the child's end open, and the receive below
  // would never see end of stream if the child died.
  close(ends[1]);
  socket_ = ends[0];
  check(receiveAll(socket_, &replySizes_, sizeof replySizes_), "the stand-in did not start");
  check(clock_getcpuclockid(identifier_, &clock_) == 0, "the stand-in's processor time is hidden");
}

StandInProcess::~StandInProcess() {
  // Closing comes first, so that the child sees end of stream before the wait blocks on its exit.
  close(socket_);
  waitpid(identifier_, nullptr, 0);
}

double StandInProcess::processorTime() const {
  timespec time{};
  check(clock_gettime(clock_, &time) == 0, "the stand-in's processor time is hidden");
  return 1e9 * static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec);
}

ReplaySocket::~ReplaySocket() {
  if (socket_ >= 0) {
    close(socket_);
  }
}

int ReplaySocket::connectedTo(const sockaddr_un& address) {
  if (socket_ < 0) {
    socket_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    check(socket_ >= 0 &&
              connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0,
          "cannot connect to the stand-in's service");
  }
  return socket_;
}

BareExchanges::BareExchanges(const StandInProcess& standIn, BareOrder order)
    : BareExchanges(standIn, order, nullptr) {}

BareExchanges::BareExchanges(const StandInProcess& standIn, BareOrder order, ReplaySocket& socket)
    : BareExchanges(standIn, replayOf(order), &socket) {}

BareExchanges::BareExchanges(const StandInProcess& standIn, BareOrder order, ReplaySocket* replay)
    : socket_(standIn.socket_), order_(order) {
  check(sendAll(socket_, &order_, sizeof order_) && receiveAll(socket_, &sizes_, sizeof sizes_),
        "the stand-in refused a bare order");
  // With 100 pipelined requests of 40 bytes the buffer holds 4,000; otherwise it holds 40, which
  // every `roundTrip` sends again.
  const std::size_t each = order_.isPipelined ? order_.count : 1;
  requests_.resize(sizes_.request * each);
  replies_.resize(sizes_.reply * each);
  if (replay) {
    sockaddr_un address{};
    check(receiveAll(socket_, &address, sizeof address) &&
              receiveAll(socket_, requests_.data(), sizes_.request),
          "the stand-in sent no request to replay");
    for (std::size_t copy = 1; copy < each; ++copy) {
      std::copy_n(requests_.data(), sizes_.request, requests_.data() + copy * sizes_.request);
    }
    socket_ = replay->connectedTo(address);
  }
  if (order_.isPipelined) {
    // Started last, because the thread uses `socket_` and `replies_` without a lock and both must
    // be final by now.
    reader_ = std::thread([this] { receiveReplies(); });
  }
}

BareExchanges::~BareExchanges() {
  if (reader_.joinable()) {
    reader_.join();
  }
}

void BareExchanges::roundTrip() {
  check(sendAll(socket_, requests_.data(), requests_.size()) &&
            receiveAll(socket_, replies_.data(), replies_.size()),
        "a bare exchange failed");
}

void BareExchanges::pipeline() {
  check(sendAll(socket_, requests_.data(), requests_.size()), "bare requests failed");
  // Rethrows what the reader stored. A promise gives out its future once, so this runs once per
  // object.
  received_.get_future().get();
}

void BareExchanges::receiveReplies() {
  constexpr std::size_t kMostRead = std::size_t{64} << 10;
  for (std::size_t left = replies_.size(); left > 0;) {
    // For 100,000 bytes, the first read asks for 65,536 at offset 0; if it gets them all, the next
    // asks for 34,464 at offset 65,536.
    const ssize_t size =
        recv(socket_, replies_.data() + replies_.size() - left, std::min(left, kMostRead), 0);
    if (size <= 0) {
      received_.set_exception(std::make_exception_ptr(std::runtime_error("bare replies failed")));
      return;
    }
    left -= static_cast<std::size_t>(size);
  }
  received_.set_value();
}

}  // namespace orvane::bench
