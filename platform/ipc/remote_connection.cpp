#include "platform/ipc/remote_connection.h"

#include <utility>

#include "platform/ipc/failure.h"

namespace orvane {

RemoteProxy::RemoteProxy(Ref<RemoteConnection> connection, bool isSynchronous,
                         ErrorHandler errorHandler)
    : connection_(std::move(connection)),
      isSynchronous_(isSynchronous),
      errorHandler_(std::move(errorHandler)) {}

void RemoteProxy::call(std::string_view method, const RemoteArguments& arguments,
                       ReplyHandler reply) const {
  Incoming refusal;
  const RemoteMethod* declared =
      findRemoteMethod(connection_->options_.remoteInterface, method, &refusal.error);
  const Dictionary request = encodeRemoteCall(method, arguments);
  Connection& transport = *connection_->transport_;

  if (isSynchronous_) {
    finish(declared, declared != nullptr ? transport.sendSync(request) : refusal, reply);
    return;
  }

  // All that the call holds moves to the queue, so that none of it is destroyed in this handler.
  auto handOn = [queue = connection_->queue_, proxy = *this, declared,
                 reply = std::move(reply)](Incoming answer) mutable {
    queue->async([proxy = std::move(proxy), declared, reply = std::move(reply),
                  answer = std::move(answer)] { proxy.finish(declared, answer, reply); });
  };
  if (declared != nullptr) {
    transport.send(request, std::move(handOn));
  } else {
    handOn(refusal);
  }
}

void RemoteProxy::finish(const RemoteMethod* method, const Incoming& answer,
                         const ReplyHandler& reply) const {
  Ref<Error> error = failureOf(answer);
  const auto arguments = error ? std::nullopt : decodeRemoteReply(answer.message, *method, &error);
  if (arguments && reply) {
    reply(*arguments);
  } else if (!arguments && errorHandler_) {
    errorHandler_(error);
  }
}

RemoteConnection::RemoteConnection(Options options)
    : options_(std::move(options)), queue_(Queue::serial(options_.serviceName + ".connection")) {}

Ref<RemoteConnection> RemoteConnection::resume(Options options) {
  if (!serviceSocketPath(options.serviceName)) {
    return nullptr;
  }
  Ref<RemoteConnection> connection(new RemoteConnection(std::move(options)));
  auto handOn = [queue = connection->queue_, weak = connection->weak_from_this()](Incoming event) {
    queue->async([weak, event = std::move(event)] {
      if (const auto self = weak.lock()) {
        self->handleEvent(event);
      }
    });
  };
  connection->transport_.emplace(Connection::Options{
      .serviceName = connection->options_.serviceName,
      .isPrivileged = connection->options_.isPrivileged,
      .eventHandler = std::move(handOn),
  });
  return connection;
}

RemoteProxy RemoteConnection::synchronousProxy(RemoteProxy::ErrorHandler errorHandler) {
  return {shared_from_this(), /*isSynchronous=*/true, std::move(errorHandler)};
}

RemoteProxy RemoteConnection::asynchronousProxy(RemoteProxy::ErrorHandler errorHandler) {
  return {shared_from_this(), /*isSynchronous=*/false, std::move(errorHandler)};
}

void RemoteConnection::invalidate() {
  if (!isInvalid_.exchange(true)) {
    transport_->cancel();
    queue_->async(options_.invalidationHandler);
  }
}

void RemoteConnection::handleEvent(const Incoming& event) {
  if (isInvalid_) {
    return;
  }
  if (isConnectionError(event.error, ConnectionError::kInvalid)) {
    invalidate();
  } else if (event.error) {
    if (options_.interruptionHandler) {
      options_.interruptionHandler();
    }
  } else if (options_.exportedObject) {
    if (const auto invocation = decodeRemoteCall(event.message, options_.exportedInterface)) {
      options_.exportedObject(*invocation);
    }
  }
}

}  // namespace orvane
