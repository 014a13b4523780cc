#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "orvane/platform/object/error.h"
#include "orvane/platform/object/value.h"
#include "platform/archive/encoded.h"
#include "platform/ipc/frame.h"

namespace orvane {

inline constexpr std::string_view kConnectionErrorDomain = "ConnectionErrorDomain";

/// The codes of kConnectionErrorDomain.
enum class ConnectionError : std::int64_t {
  kInterrupted = 1,  ///< "connection interrupted": the socket died or the peer broke the framing
  kInvalid = 2,      ///< "connection invalid": the service cannot be reached or is not trusted
  kUnsendable = 3,   ///< the message cannot be encoded; the connection is not affected
};

Ref<Error> makeConnectionError(ConnectionError code, const Ref<Error>& underlying = nullptr);

/// False for a null error.
bool isConnectionError(const Ref<Error>& error, ConnectionError code);

/// What a connection hands on, as a reply or as an event: a dictionary from the peer, still to be
/// decoded with the receiver's allow-list, or else an error of kConnectionErrorDomain.
struct Incoming {
  Encoded message;
  Ref<Error> error;
};

/// A client's connection to a named service. Every member may be called from any thread.
///
/// The socket is opened by the first send, and again by the first send after any failure. A send
/// that cannot connect is answered kInvalid and raises that event. When an open socket dies, each
/// request in flight is answered kInterrupted, and then that event is raised once. Every request is
/// answered exactly once.
///
/// Handlers are called one at a time and in the order of arrival, under no lock, by whichever
/// thread reads the socket or finds the failure. That may be a blocked caller, or the sender before
/// its send returns. So a handler only hands its work to a queue: it must not block, send, or run a
/// client's code. It is destroyed on that thread too, so it moves a client's callback to the queue
/// rather than copying it.
class Connection {
 public:
  using Handler = std::function<void(Incoming)>;

  struct Options {
    std::string serviceName;
    /// Accept only a service run by root, or by the caller's own user when `ORVANE_ROOT` is set.
    bool isPrivileged = false;
    /// Receives the peer's messages without reply, and the kInterrupted and kInvalid events.
    Handler eventHandler = nullptr;
  };

  /// Neither blocks nor fails.
  explicit Connection(Options options);
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  /// Calls cancel(). When another thread is calling handlers just then, it finishes the one it is
  /// in and makes the remaining calls to reply handlers, possibly after this has returned.
  ~Connection();

  /// Sends a message without reply. Never blocks. Returns the error when it is already known that
  /// the message will not be sent.
  Ref<Error> send(const Dictionary& message);

  /// Sends a request. Never blocks, even on a peer that has stopped reading.
  void send(const Dictionary& request, Handler replyHandler);

  /// Sends a request and waits for its answer, without a time-out. Whatever arrived before the
  /// answer has been handed on when this returns.
  Incoming sendSync(const Dictionary& request);

  /// @name The same for a request that its sender encodes, while the call lasts
  /// @{
  void sendEncoded(const MessageWriter& request, Handler&& replyHandler);
  Incoming sendEncodedSync(const MessageWriter& request);
  /// @}

  /// Closes for good. Requests in flight and later ones are answered kInvalid; no event follows.
  void cancel();

 private:
  class State;

  /// A reference that lasts through a call, should a handler bring about this connection's end.
  std::shared_ptr<State> retainState() const { return state_; }

  std::shared_ptr<State> state_;
};

/// Where a service listens: `/run/orvane/<service name>`, behind `ORVANE_ROOT`. None when that is
/// no usable socket address: the name is empty or holds "/" or a NUL, or the path is too long.
OptionalString serviceSocketPath(std::string_view serviceName);

}  // namespace orvane
