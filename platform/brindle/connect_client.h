#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "orvane/platform/object/class_list.h"
#include "orvane/platform/object/error.h"
#include "orvane/platform/object/value.h"
#include "orvane/platform/queue/queue.h"

namespace orvane {

/// A named message whose dictionary holds records: a request or its reply.
struct BrindleConnectMessage {
  std::int64_t type = 0;
  std::string messageName;
  std::string clientID;
  std::int64_t version = 0;
  Dictionary message;
  /// False for one that was received without its dictionary, which then reads as empty.
  bool hasDictionary = true;
};

/// A message on its way out. Its names are views, which need last only as long as the send call.
struct BrindleConnectRequest {
  std::int64_t type = 0;
  std::string_view name;
  std::string_view clientID;
  std::int64_t version = 0;
  Dictionary payload;
};

/// The request that sends `message`, which it refers to.
inline BrindleConnectRequest requestOf(const BrindleConnectMessage& message) {
  return {.type = message.type,
          .name = message.messageName,
          .clientID = message.clientID,
          .version = message.version,
          .payload = message.message};
}

/// Hears what belongs to no request's callback, on the client's delivery queue.
class BrindleConnectClientDelegate {
 public:
  virtual ~BrindleConnectClientDelegate() = default;

  virtual void connectionClosed() {}
  /// The outcome of a request that was sent without a callback.
  virtual void handleResponse(const std::optional<BrindleConnectMessage>& /*response*/,
                              const Ref<Error>& /*error*/) {}
  /// A message that the service sent unasked.
  virtual void handleMessage(const BrindleConnectMessage& /*message*/) {}
};

/// Whom a connection client talks to, and what it accepts.
struct BrindleConnectClientPolicy {
  std::string serviceName;
  std::weak_ptr<BrindleConnectClientDelegate> delegate;
  std::string clientID;
  /// The classes that a progress proxy may be handed.
  ClassList proxyObjectClasses;

  /// Allows `classes` in every later message of that name, in the whole process, besides the
  /// property-list kinds and whatever was registered for the name before. Safe on any thread.
  static void setAllowlistedClasses(const ClassList& classes, std::string_view messageName);
};

/// Receives what the service reports while one request runs. Reports are posted to
/// `completionQueue` in order, all of them before the request's reply is handed on. One that is
/// missing arrives as none, and one that is refused as Null; one that comes after the reply is
/// logged and dropped. The client lets go of the proxy when the request ends.
struct BrindleConnectClientProxy {
  std::string clientID;
  Ref<Queue> completionQueue;
  std::function<void(const Value&)> genericBlock;
};

/// Carries named messages to a service and back. It can be made while the service is down and
/// connects on any later send, so its owner may keep it for life. Safe on any thread.
///
/// A reply is decoded with the allow-list of its own name; an entry that is refused reads as
/// missing. An exchange ends with a reply, an error (the connection's or the service's), both, or,
/// when the service's answer holds neither, with nothing. A reply that goes back to its sender
/// carries only its dictionary, the rest being the sender's own; the delegate hears it whole.
class BrindleConnectClient {
 public:
  using ReplyHandler = std::function<void(std::optional<BrindleConnectMessage>, Ref<Error>)>;

  /// Null when the service has no usable address (see serviceSocketPath).
  static Ref<BrindleConnectClient> initWithClientPolicy(const BrindleConnectClientPolicy& policy);

  /// Never blocks. `reply` is called once, on the client's own serial delivery queue; without
  /// one, the delegate hears the outcome.
  void connectClientSendServerMessage(const BrindleConnectRequest& message,
                                      Ref<BrindleConnectClientProxy> proxyObject,
                                      ReplyHandler reply);
  void connectClientSendServerMessage(const BrindleConnectMessage& message,
                                      Ref<BrindleConnectClientProxy> proxyObject,
                                      ReplyHandler reply) {
    connectClientSendServerMessage(requestOf(message), std::move(proxyObject), std::move(reply));
  }

  /// Blocks until the exchange ends, without a time-out. It does not need the delivery queue.
  std::optional<BrindleConnectMessage> connectClientSendSynchronousServerMessage(
      const BrindleConnectRequest& message, Ref<BrindleConnectClientProxy> proxyObject,
      Ref<Error>* error);
  std::optional<BrindleConnectMessage> connectClientSendSynchronousServerMessage(
      const BrindleConnectMessage& message, Ref<BrindleConnectClientProxy> proxyObject,
      Ref<Error>* error) {
    return connectClientSendSynchronousServerMessage(requestOf(message), std::move(proxyObject),
                                                     error);
  }

 private:
  class State;
  std::shared_ptr<State> state_;
};

}  // namespace orvane
