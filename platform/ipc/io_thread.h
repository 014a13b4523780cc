#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "orvane/platform/object/error.h"
#include "platform/system/descriptor.h"

namespace orvane {

/// Has the process's one I/O thread watch a socket, which must stay open for as long as the watch
/// exists. The thread starts with the first watch, and sleeps while no socket is ready.
class SocketWatch {
 public:
  /// What the socket is watched for, or what it is ready for. The end of the stream is input.
  struct Events {
    bool input = false;
    bool output = false;

    bool operator==(const Events&) const = default;
  };

  /// Runs on the I/O thread under no lock, and must not block. A call is only a hint: it may come
  /// for something that is no longer watched for, even just after the watch has gone.
  ///
  /// Input is reported again until it has all been read. Output may be reported only once, so the
  /// callback writes until the socket is full or nothing is left.
  using Callback = std::function<void(Events ready)>;

  /// Begins by watching for input. Null when the system has no descriptor or thread to give.
  static std::unique_ptr<SocketWatch> start(const Descriptor& socket, Callback callback,
                                            Ref<Error>* error);

  SocketWatch(const SocketWatch&) = delete;
  SocketWatch& operator=(const SocketWatch&) = delete;
  ~SocketWatch();

  /// Costs nothing when nothing changes. One thread at a time may call it.
  void watchFor(Events events);

  /// Has the callback called once, with no event, within kReminderDelay of real time.
  void remind() const;
  static constexpr std::chrono::milliseconds kReminderDelay{4};

 private:
  SocketWatch(int socket, std::uint64_t key) : socket_(socket), key_(key) {}

  const int socket_;
  const std::uint64_t key_;
  Events events_{.input = true};
};

}  // namespace orvane
