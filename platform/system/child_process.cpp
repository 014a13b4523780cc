#include "platform/system/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <utility>

#include "platform/system/system_call.h"
#include "platform/system/transfer.h"

namespace orvane {
namespace {

constexpr int kSignalStatusBase = 128;

/// What posix_spawn() needs besides the command.
class Launch {
 public:
  Launch() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes_, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes_, &signals);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  Launch(const Launch&) = delete;
  Launch& operator=(const Launch&) = delete;
  ~Launch() {
    posix_spawnattr_destroy(&attributes_);
    posix_spawn_file_actions_destroy(&actions_);
  }

  /// Connects the child's descriptor `number`. Of a pipe, `ownEnd` gets the end that stays here.
  int connect(int number, ChildProcess::Stream stream, Descriptor& ownEnd) {
    if (stream == ChildProcess::Stream::kNullDevice) {
      return posix_spawn_file_actions_addopen(&actions_, number, "/dev/null", O_RDWR, 0);
    }
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0) {
      return errno;
    }
    const auto [own, childs] =
        number == STDIN_FILENO ? std::pair(ends[1], ends[0]) : std::pair(ends[0], ends[1]);
    ownEnd = Descriptor(own);
    childEnds_.emplace_back(childs);
    return posix_spawn_file_actions_adddup2(&actions_, childs, number);
  }

  int spawn(const ChildProcess::Options& options, pid_t& identifier) {
    std::vector<char*> arguments{const_cast<char*>(options.program.c_str())};
    for (const std::string& argument : options.arguments) {
      if (argument.find('\0') != std::string::npos) {
        return EINVAL;
      }
      arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    const int errorNumber = posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
    return errorNumber != 0 ? errorNumber
                            : posix_spawn(&identifier, kernelPath(options.program), &actions_,
                                          &attributes_, arguments.data(), environ);
  }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
  std::vector<Descriptor> childEnds_;
};

/// A pipe has no MSG_NOSIGNAL. So the signal is blocked for this thread, and taken off it again
/// unless the client already had one pending.
int writeWithoutSignal(const Descriptor& pipe, const Data& data) {
  sigset_t brokenPipe;
  sigemptyset(&brokenPipe);
  sigaddset(&brokenPipe, SIGPIPE);
  sigset_t previousMask;
  pthread_sigmask(SIG_BLOCK, &brokenPipe, &previousMask);
  sigset_t pendingBefore;
  sigpending(&pendingBefore);

  const int errorNumber = writeAll(pipe, data.bytes());
  if (errorNumber == EPIPE && sigismember(&pendingBefore, SIGPIPE) == 0) {
    const timespec noWait{};
    retryInterrupted([&] { return sigtimedwait(&brokenPipe, nullptr, &noWait); });
  }
  pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
  return errorNumber;
}

/// None while the child runs.
std::optional<int> reap(pid_t identifier, int flags) {
  int status = 0;
  const pid_t ended = retryInterrupted([&] { return waitpid(identifier, &status, flags); });
  if (ended == 0) {
    return std::nullopt;
  }
  if (ended < 0) {
    return ChildProcess::kUnknownStatus;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : kSignalStatusBase + WTERMSIG(status);
}

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::start(const Options& options, Ref<Error>* error) {
  Launch launch;
  Descriptor input;
  Descriptor output;
  pid_t identifier = 0;
  if (!succeeded(launch.connect(STDIN_FILENO, options.input, input), options.program, error) ||
      !succeeded(launch.connect(STDOUT_FILENO, options.output, output), options.program, error) ||
      !succeeded(launch.spawn(options, identifier), options.program, error)) {
    return nullptr;
  }
  return std::unique_ptr<ChildProcess>(
      new ChildProcess(identifier, std::move(input), std::move(output)));
}

ChildProcess::ChildProcess(pid_t identifier, Descriptor input, Descriptor output)
    : identifier_(identifier), input_(std::move(input)), output_(std::move(output)) {}

ChildProcess::~ChildProcess() { stop(); }

bool ChildProcess::writeInput(const Data& data, Ref<Error>* error) {
  return succeeded(writeWithoutSignal(input_, data), "write to child process", error);
}

bool ChildProcess::closeInput(Ref<Error>* error) {
  return succeeded(input_.close(), "close input of child process", error);
}

std::optional<Data> ChildProcess::readOutput(Ref<Error>* error) {
  std::vector<std::uint8_t> bytes;
  if (!succeeded(readToEnd(output_, ReadFrom::kStream, 0, bytes), "read from child process",
                 error)) {
    return std::nullopt;
  }
  return Data(std::move(bytes));
}

int ChildProcess::wait() {
  input_.close();
  output_.close();
  if (!status_) {
    status_ = reap(identifier_, 0);
  }
  return *status_;
}

void ChildProcess::stop() {
  // If the client has reaped the child, its identifier may be another process's by now.
  if (!status_) {
    status_ = reap(identifier_, WNOHANG);
  }
  if (!status_) {
    kill(identifier_, SIGKILL);
  }
  wait();
}

}  // namespace orvane
