#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/platform/ipc/remote_interface.h"
#include "orvane/platform/object/error.h"
#include "orvane/platform/queue/queue.h"
#include "platform/ipc/connection.h"
#include "platform/ipc/remote_message.h"

namespace orvane {

class RemoteConnection;

/// Stands for the service's object. It keeps its connection alive, and so does a call in flight.
/// Safe on any thread.
class RemoteProxy {
 public:
  using ReplyHandler = std::function<void(const RemoteArguments&)>;
  using ErrorHandler = std::function<void(const Ref<Error>&)>;

  /// Calls a method of the remote interface; the arguments go out unchecked. The call ends when the
  /// service has handled it, even for a method without reply, with exactly one of two things:
  /// `reply`, or the proxy's error handler when the call was not delivered, the service turned it
  /// down, or the reply was refused. Either may be empty.
  ///
  /// A synchronous proxy waits for that, without a time-out, and runs both on the calling thread.
  /// An asynchronous one never blocks and runs them on the connection's queue.
  void call(std::string_view method, const RemoteArguments& arguments = {},
            ReplyHandler reply = nullptr) const;

 private:
  friend class RemoteConnection;

  RemoteProxy(Ref<RemoteConnection> connection, bool isSynchronous, ErrorHandler errorHandler);

  void finish(const RemoteMethod* method, const Incoming& answer, const ReplyHandler& reply) const;

  Ref<RemoteConnection> connection_;
  bool isSynchronous_;
  ErrorHandler errorHandler_;
};

/// A connection over which a client calls an object in a service, and the service one in the
/// client. Safe on any thread. It closes, without calling a handler, when its last owner goes.
class RemoteConnection : public std::enable_shared_from_this<RemoteConnection> {
 public:
  /// The callbacks may be empty. They run on the connection's own serial queue and are kept for as
  /// long as the connection, so they should hold its owner weakly.
  struct Options {
    std::string serviceName;
    /// See Connection::Options.
    bool isPrivileged = false;
    RemoteInterface remoteInterface;
    /// What the service may call, without reply. Any other call is dropped.
    RemoteInterface exportedInterface;
    std::function<void(const RemoteInvocation&)> exportedObject;
    /// The service went away. The connection stays usable: the next call connects again.
    std::function<void()> interruptionHandler;
    /// Called once, after invalidate() or a call that could not reach the service. Every call from
    /// then on fails with ConnectionError::kInvalid.
    std::function<void()> invalidationHandler;
  };

  /// Makes a connection and starts it; its first call opens the socket. Null when the service has
  /// no usable address (see serviceSocketPath). It neither blocks nor runs a callback.
  static Ref<RemoteConnection> resume(Options options);

  RemoteProxy synchronousProxy(RemoteProxy::ErrorHandler errorHandler);
  RemoteProxy asynchronousProxy(RemoteProxy::ErrorHandler errorHandler);

  /// Closes for good. Calls in flight fail with ConnectionError::kInvalid.
  void invalidate();

 private:
  friend class RemoteProxy;

  explicit RemoteConnection(Options options);

  void handleEvent(const Incoming& event);

  const Options options_;
  const Ref<Queue> queue_;
  std::atomic<bool> isInvalid_ = false;
  /// Made by resume(), since its event handler needs a weak reference to this object.
  std::optional<Connection> transport_;
};

}  // namespace orvane
