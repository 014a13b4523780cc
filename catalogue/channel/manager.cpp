/*
 * Carries requests to the daemon over one connection, made when first needed, and brings the
 * answers back. The connection, the retry count and the parked exchanges are touched only on the
 * serial state queue, which takes the place of a lock. A synchronous request holds that queue for
 * its whole exchange. An asynchronous one goes from start() to send() there, then to handleReply()
 * and complete() on the callback queue, with a detour through resend() after an interruption.
 * Events arrive on the thread that reads the socket and are posted to the state queue when they
 * concern the connection.
 */
#include "catalogue/channel/manager.h"

#include <memory>
#include <utility>

#include "catalogue/channel/command.h"
#include "catalogue/channel/envelope.h"
#include "catalogue/support/log.h"
#include "platform/system/process.h"

namespace orvane {

/// A connection and the identifier that its requests carry.
struct ZVVyxConnection {
  // The stamps read the member `connectionId`, as `id` has been moved from by then. They are
  // listed in key order, which Stamps relies on.
  ZVVyxConnection(Value id, const Value& clientName, Connection::Options options)
      : connectionId(std::move(id)),
        stamps({{"clientName", clientName}, {"connectionIdentifier", connectionId}}),
        connection(std::move(options)) {}

  /// @name Sending `request` with this connection's stamps
  /// @{
  void send(ZVVyxManager::Request& request, Connection::Handler&& replyHandler) {
    if (auto* dictionary = std::get_if<Dictionary>(&request)) {
      // Set at each send, so a request that is resent on a new connection has its old identifier
      // replaced.
      dictionary->set("connectionIdentifier", connectionId);
      connection.send(*dictionary, std::move(replyHandler));
    } else {
      connection.sendEncoded(writer(std::get<AssetRequest>(request)), std::move(replyHandler));
    }
  }

  Incoming sendSync(Dictionary& request) {
    request.set("connectionIdentifier", connectionId);
    return connection.sendSync(request);
  }

  Incoming sendSync(const AssetRequest& request) {
    return connection.sendEncodedSync(writer(request));
  }
  /// @}

  MessageWriter writer(const AssetRequest& request) const {
    // Holds references to the request and to this connection, so both must outlive the writer.
    return [&](std::vector<std::uint8_t>& out, Ref<Error>* error) {
      return request.appendTo(out, stamps, error);
    };
  }

  // Must stay declared before `stamps`, because members are initialized in the order of their
  // declaration.
  const Value connectionId;
  /// "clientName" and "connectionIdentifier", for requests that are encoded as they are made.
  const Stamps stamps;
  Connection connection;
};

namespace {

/// @name The request as it was sent, for the log
/// @{
const Dictionary& sentDictionary(const Dictionary& request, const Value& /*clientName*/,
                                 const Value& /*connectionId*/) {
  return request;
}

// Rebuilt from the encoded bytes, with the stamps that the connection added on the way out, so
// both kinds of request look alike in the log.
Dictionary sentDictionary(const AssetRequest& request, const Value& clientName,
                          const Value& connectionId) {
  Dictionary sent = request.dictionary();
  sent.set("clientName", clientName);
  sent.set("connectionIdentifier", connectionId);
  return sent;
}
/// @}

}  // namespace

Value ZVVyxManager::replyOf(const Incoming& answer) {
  // An error wins over any message that came with it, and is handed back as the reply.
  if (answer.error) {
    return answer.error;
  }
  return answer.message.decodeEntries(propertyListClasses());
}

ZVVyxManager::ZVVyxManager(const std::string& serviceName, Ref<Queue> callbackQueue)
    : serviceName_(serviceName),
      clientName_(processName()),
      stateQueue_(Queue::serial(serviceName + ".zvvyxmanager.state")),
      callbackQueue_(std::move(callbackQueue)),
      progress_(serviceName + ".zvvyxmanager.progress") {}

ZVVyxManager& ZVVyxManager::initWithServiceName(const std::string& serviceName,
                                                Ref<Queue> callbackQueue) {
  // Each call makes another manager. None is ever destroyed, which is why the queued work can hold
  // a plain `this`.
  return *new ZVVyxManager(serviceName, std::move(callbackQueue));
}

void ZVVyxManager::setClientName(Request& request) const {
  // A request that is encoded as it is made gets its stamps from the connection.
  if (auto* dictionary = std::get_if<Dictionary>(&request)) {
    dictionary->set("clientName", clientName_);
  }
}

Value ZVVyxManager::sendSync(Request&& request, std::string_view loggingName) {
  setClientName(request);
  return replyOf(std::visit([&](auto& held) { return exchangeSync(held, loggingName); }, request));
}

Incoming ZVVyxManager::sendSyncUndecoded(const AssetRequest& request,
                                         std::string_view loggingName) {
  // Needs no setClientName(), since an AssetRequest gets its client name from the connection's
  // stamps.
  return exchangeSync(request, loggingName);
}

template <class Held>
Incoming ZVVyxManager::exchangeSync(Held& request, std::string_view loggingName) {
  Incoming answer;
  // Waits for the state queue, so a call from work on that queue would wait for itself.
  stateQueue_->sync([&] {
    ensureConnection();
    // Only this queue replaces the connection, so it lasts through the exchange: the handlers
    // that the exchange runs post to this queue and do not wait.
    ZVVyxConnection& connection = *zvConnection_;
    answer = connection.sendSync(request);
    if (isConnectionError(answer.error, ConnectionError::kInterrupted)) {
      ORVANE_LOG_INFO(
          catalogueLog(),
          "%{public}@ orvaned connection interrupted - retrying sync message: %{public}@",
          loggingName,
          redactedDescription(sentDictionary(request, clientName_, connection.connectionId)));
      // The second and last try, made at once on the same connection. Unlike resend(), it does not
      // wait for the interruption event, and a second interruption goes back to the caller.
      answer = connection.sendSync(request);
    }
    if (isConnectionError(answer.error, ConnectionError::kInvalid)) {
      // Clearing may destroy the connection, and its identifier with it.
      clearConnection(Value(connection.connectionId));
    }
  });

  if (answer.error) {
    ORVANE_LOG_INFO(catalogueLog(), "%{public}@ Received VYX error for message sent to orvaned",
                    loggingName);
  }
  return answer;
}

void ZVVyxManager::sendAsync(Request request, ZVReplyHandler clientHandler,
                             OptionalString taskDescriptor) {
  start(new HandledExchange<ZVReplyHandler>(std::move(request), std::move(clientHandler),
                                            std::move(taskDescriptor)));
}

void ZVVyxManager::start(Exchange* exchange) {
  // Comes before the hand-over, because the exchange may already be completed and deleted when
  // runNowOrAsync() returns.
  setClientName(exchange->request);
  stateQueue_->runNowOrAsync([this, exchange] { send(exchange); });
}

void ZVVyxManager::ensureConnection() {
  if (zvConnection_) {
    return;
  }
  const Value id = Uuid::random().text();
  Connection::Options options{.serviceName = serviceName_};
  // The handler goes into the options first, so the connection has it from the moment it is made.
  setClientConnectionHandler(options, id);
  zvConnection_ = std::make_shared<ZVVyxConnection>(id, clientName_, std::move(options));
  ORVANE_LOG_INFO(catalogueLog(), "Creating client/daemon connection: %{public}@", id);
}

void ZVVyxManager::setClientConnectionHandler(Connection::Options& options,
                                              const Value& connectionId) {
  // Captures the identifier and not the connection, which would otherwise own a handler that owns
  // it in turn. The identifier also shows which connection a late event is about.
  options.eventHandler = [this, connectionId](const Incoming& event) {
    handleEvent(event, connectionId);
  };
}

void ZVVyxManager::clearConnection(const Value& connectionId) {
  if (!zvConnection_) {
    ORVANE_LOG_INFO(catalogueLog(), "Connection invalid, connection already nil so ignoring");
    return;
  }
  ORVANE_LOG_ERROR(catalogueLog(), "Connection invalid, checking connection");
  // Several requests can report the same dead connection. Once the first report has cleared it and
  // a new one has been made, the later ones no longer match and leave the new one alone.
  if (connectionId != zvConnection_->connectionId) {
    return;
  }
  ORVANE_LOG_INFO(catalogueLog(), "connection cleared: %{public}@", connectionId);
  zvConnection_ = nullptr;

  // The parked exchanges were waiting for an interruption event that may now never come, so they
  // complete with an error. Each must be released to complete(), which deletes it.
  for (std::unique_ptr<Exchange>& parked : std::exchange(postConnectionRetryCallbacks_, {})) {
    parked->answer.error = makeConnectionError(ConnectionError::kInvalid);
    callbackQueue_->async([this, exchange = parked.release()] { complete(exchange); });
  }
}

void ZVVyxManager::send(Exchange* exchange) {
  ensureConnection();
  // Keeps the connection alive until the exchange is done, even if the manager drops it meanwhile;
  // handleReply() reads its identifier.
  exchange->connection = zvConnection_;
  exchange->connectionRetryCount = connectionRetryCount_;
  zvConnection_->send(exchange->request, [this, exchange](Incoming answer) {
    // On a resend this replaces the interruption error of the first try.
    exchange->answer = std::move(answer);
    callbackQueue_->async([this, exchange] { handleReply(exchange); });
  });
}

void ZVVyxManager::resend(Exchange* exchange) {
  // The event of a connection that has been dropped may never come, so nothing waits for it.
  if (exchange->connection != zvConnection_ ||
      connectionRetryCount_ > exchange->connectionRetryCount) {
    send(exchange);
    return;
  }
  ORVANE_LOG_INFO(
      catalogueLog(),
      "Need to wait to retry message send: originalReconnectionCount = %llu, currentReconnectionCount = %llu",
      exchange->connectionRetryCount, connectionRetryCount_);
  postConnectionRetryCallbacks_.emplace_back(exchange);
}

void ZVVyxManager::noteInterruption() {
  // Raised before the parked exchanges are sent, so that they record the new count.
  ++connectionRetryCount_;
  ORVANE_LOG_INFO(catalogueLog(), "Incrementing _connectionRetryCount: %llu",
                  connectionRetryCount_);
  for (std::unique_ptr<Exchange>& parked : std::exchange(postConnectionRetryCallbacks_, {})) {
    ORVANE_LOG_INFO(catalogueLog(), "Retrying message send");
    send(parked.release());
  }
}

void ZVVyxManager::handleReply(Exchange* exchange) {
  const Ref<Error>& error = exchange->answer.error;
  if (isConnectionError(error, ConnectionError::kInterrupted)) {
    // Clears the flag as it reads it, so a second interruption falls through to complete() with
    // the error.
    if (std::exchange(exchange->mayResend, false)) {
      ORVANE_LOG_INFO(catalogueLog(), "Retrying message (original _connectionRetryCount: %llu",
                      exchange->connectionRetryCount);
      stateQueue_->async([this, exchange] { resend(exchange); });
      return;
    }
  } else if (isConnectionError(error, ConnectionError::kInvalid)) {
    // The identifier is copied because complete() deletes the exchange. Posting this first also
    // puts it ahead of any request that the client's handler sends next.
    stateQueue_->async([this, id = exchange->connection->connectionId] { clearConnection(id); });
  } else if (error) {
    ORVANE_LOG_INFO(catalogueLog(), "vyx error that can be ignored");
  }
  complete(exchange);
}

void ZVVyxManager::complete(Exchange* exchange) {
  // What the client captured is let go here, on the callback queue.
  const std::unique_ptr<Exchange> owned(exchange);
  // First, so that a completion which starts the download anew keeps the callbacks it attaches.
  if (owned->taskDescriptor) {
    progress_.removeProgressHandler(std::move(*owned->taskDescriptor));
  }
  if (owned->hasHandler()) {
    // A ZVReplyHandler has the reply decoded for it within this call, so that work is done on the
    // callback queue as well.
    owned->callHandler(owned->answer);
  }
}

void ZVVyxManager::handleEvent(const Incoming& event, const Value& connectionId) {
  if (isConnectionError(event.error, ConnectionError::kInterrupted)) {
    ORVANE_LOG_INFO(catalogueLog(), "Orvane VYX connection interrupted");
    stateQueue_->async([this] { noteInterruption(); });
  } else if (event.error) {
    stateQueue_->async([this, connectionId] { clearConnection(connectionId); });
  } else if (Dictionary message = event.message.decodeEntries(propertyListClasses());
             message["messageAction"] == ZV_UPDATE_DOWNLOAD_PROGRESS) {
    progress_.notifyClientsOfProgress(std::move(message));
  }
}

ZVVyxManager& _getCommsManager() {
  // Made on the first call, once even if several threads arrive together.
  static auto& manager =
      ZVVyxManager::initWithServiceName("com.torvex.orvaned.v2", _getClientCallbackQueue());
  return manager;
}

}  // namespace orvane
