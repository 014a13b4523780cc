#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ipc/connection.h"
#include "platform/ipc/frame_socket.h"
#include "platform/ipc/handler_queue.h"
#include "platform/ipc/in_flight.h"
#include "platform/ipc/io_thread.h"
#include "platform/ipc/send_buffer.h"

namespace orvane {

/// The workings of a Connection. Whoever calls a member holds a reference throughout, since any
/// handler may lead to the end of the Connection.
///
/// **Reading.** One thread at a time reads the socket, without the mutex. While callers are blocked
/// it is one of them, and the I/O thread does not even watch for input: passing a reply from thread
/// to thread would add a third to the round trip. Otherwise it is the I/O thread.
///
/// Taking the socket from the I/O thread and giving it back costs a system call each way. So when
/// blocking calls come close on one another, the socket is kept for the next one, until an
/// asynchronous request, or until a reminder of the watch finds that something has come unasked or
/// that the calls have become rare. An event may wait for one reminder; a hang-up is seen at once.
///
/// **Writing** is done under the mutex and never blocks. A request is encoded there too, straight
/// into the send buffer, which keeps its room between requests. The I/O thread writes what the
/// socket does not take at once, so a blocked caller is free to read from a peer that writes first.
///
/// **Answering.** A request is answered by moving its handler from `inFlight_` to `handlers_` under
/// the mutex. That can happen only once, and it fixes the order of the calls. A blocked caller is
/// given its answer at once instead when no handler is due before it.
class Connection::State : public std::enable_shared_from_this<State> {
 public:
  explicit State(Options options);

  Ref<Error> send(const Dictionary& message);
  /// @name For a request that is a Dictionary or a MessageWriter
  /// The frame is encoded straight into the send buffer.
  /// @{
  template <class Request>
  void send(const Request& request, Handler&& replyHandler);
  template <class Request>
  Incoming sendSync(const Request& request);
  /// @}
  void cancel();

 private:
  using Lock = std::unique_lock<std::mutex>;

  /// One open socket. Its reader shares it, so that it is never closed under a read.
  struct Link {
    explicit Link(Descriptor descriptor) : socket(std::move(descriptor)) {}

    FrameSocket socket;
    std::unique_ptr<SocketWatch> watch;
    bool hasReader = false;
    /// What the reader has just received. Emptied before the mutex is let go, and kept so that a
    /// read takes no memory for it.
    std::vector<Frame> frames;
    /// Kept from the I/O thread for the next blocking call. A reminder is then on its way.
    bool isKept = false;
    /// Whether one is, so that no spell starts a second.
    bool isReminded = false;
    std::chrono::steady_clock::time_point lastBlockingCall;
  };

  /// @name Called without the mutex
  /// @{
  void retryConnect(std::chrono::milliseconds lastDelay);
  void socketIsReady(SocketWatch::Events ready);
  /// @}

  /// @name Called with the mutex
  /// @{
  /// Appends a frame to the send buffer. False, with the error and nothing appended, when the
  /// message cannot be encoded.
  template <class Message>
  bool append(FrameKind kind, std::uint64_t serial, const Message& message, Ref<Error>* error) {
    return appendFrame(unsent_.tail(), kind, serial, message, error);
  }
  /// Sees to a socket for the frame that has just been appended. On failure the requests in flight
  /// have been answered with the error that is returned.
  Ref<Error> enqueued();
  Ref<Error> connect(std::chrono::milliseconds retryDelay);
  /// False when the socket turns out to be dead.
  bool flush();
  bool canRead() const { return link_ && !link_->hasReader; }
  /// Reads once, letting go of the mutex meanwhile. Requires canRead().
  void read(Lock& lock, Blocking blocking);
  void keepLinkIfCallsAreFrequent();
  /// At a reminder: keeps the socket for another spell while the calls are frequent and nothing has
  /// come unasked.
  void keepLinkForAnotherSpell();
  /// Keeps the socket from the I/O thread until a reminder, which it sees to.
  void keepLink();
  /// False for a frame that a service must not send.
  bool accept(Frame&& frame);
  void answer(InFlight::Request&& request, Incoming&& incoming);
  void raiseEvent(Incoming event);
  /// Drops the socket and what is unsent, answers every request in flight and raises the event.
  Ref<Error> fail(ConnectionError code, const Ref<Error>& underlying = nullptr);
  /// Ends every turn with the mutex: has the I/O thread watch for what is now its business, lets go
  /// of the mutex and calls the handlers that are due.
  void finishTurn(Lock& lock);
  /// @}

  const std::string serviceName_;
  const bool isPrivileged_;
  std::atomic<std::uint64_t> nextSerial_ = 1;
  /// Its calls are added and taken under `mutex_`.
  HandlerQueue handlers_;

  std::mutex mutex_;
  /// Tells blocked callers that one of them has its answer or may read.
  std::condition_variable changed_;
  std::shared_ptr<const Handler> eventHandler_;
  std::shared_ptr<Link> link_;
  SendBuffer unsent_;
  InFlight inFlight_;
  std::size_t blockedCallers_ = 0;
  bool isWaitingToConnect_ = false;
  /// Also read without the mutex, just before an event is handed on.
  std::atomic<bool> isCancelled_ = false;
};

}  // namespace orvane
