#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orvane/platform/object/data.h"
#include "orvane/platform/object/error.h"
#include "platform/system/descriptor.h"

namespace orvane {

/// Another program, started without a shell. It begins with no signal blocked or ignored, inherits
/// the environment and standard error and no other descriptor, and is always reaped. Use it from
/// one thread at a time. Failures are errors of Error::kPosixDomain.
class ChildProcess {
 public:
  /// What the child's standard input or output is connected to.
  enum class Stream : std::uint8_t { kNullDevice, kPipe };

  struct Options {
    /// A path; `PATH` is not searched.
    std::string program;
    /// Those after the program's own name.
    std::vector<std::string> arguments;
    Stream input = Stream::kNullDevice;
    Stream output = Stream::kNullDevice;
  };

  /// What wait() gives when the status is lost, as it is in a client that ignores SIGCHLD.
  static constexpr int kUnknownStatus = -1;

  /// Null, with an error, when the program cannot be started.
  static std::unique_ptr<ChildProcess> start(const Options& options, Ref<Error>* error = nullptr);

  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  /// Calls stop().
  ~ChildProcess();

  /// Writes all of `data` to the input pipe. A child that no longer reads gives EPIPE; no SIGPIPE
  /// is delivered or left pending.
  bool writeInput(const Data& data, Ref<Error>* error = nullptr);
  bool closeInput(Ref<Error>* error = nullptr);

  /// Reads the output pipe to its end; more than kMaxEncodedSize bytes give EFBIG.
  std::optional<Data> readOutput(Ref<Error>* error = nullptr);

  /// Closes both pipes and waits for the end. Returns the exit status, or 128 plus the number of
  /// the signal that ended the child.
  int wait();

  /// Kills the child, unless it has been waited for, and reaps it.
  void stop();

 private:
  ChildProcess(pid_t identifier, Descriptor input, Descriptor output);

  pid_t identifier_;
  Descriptor input_;
  Descriptor output_;
  std::optional<int> status_;
};

}  // namespace orvane
