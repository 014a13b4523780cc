#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "catalogue/channel/asset_request.h"
#include "catalogue/channel/progress_registry.h"
#include "orvane/catalogue/channel/message.h"
#include "orvane/platform/object/value.h"
#include "orvane/platform/queue/queue.h"
#include "platform/ipc/connection.h"

namespace orvane {

struct ZVVyxConnection;

/// Owns the connection to the daemon: makes it on demand, stamps requests with "clientName" and
/// "connectionIdentifier", resends a request once after an interruption, and drops a connection
/// that is invalid. Every public member may be called from any thread. It is never destroyed.
class ZVVyxManager {
 public:
  /// A request as its sender made it; the manager adds its stamps when it sends it.
  using Request = std::variant<Dictionary, AssetRequest>;

  /// Makes no connection yet.
  static ZVVyxManager& initWithServiceName(const std::string& serviceName,
                                           Ref<Queue> callbackQueue);
  ~ZVVyxManager() = delete;

  /// Waits for the reply, a dictionary or an Error, without a time-out. Synchronous requests run
  /// one at a time, and asynchronous ones wait behind them.
  Value sendSync(Request&& request, std::string_view loggingName);
  /// The same, with the reply left as it came, for a sender that reads only part of it.
  Incoming sendSyncUndecoded(const AssetRequest& request, std::string_view loggingName);

  /// The request is written on the caller's thread when the state queue is idle. The reply to a
  /// request with a task descriptor ends that task's progress callbacks.
  void sendAsync(Request request, ZVReplyHandler clientHandler,
                 OptionalString taskDescriptor = std::nullopt);
  /// The same for a handler that is always there and is given the answer as it came, for it to
  /// decode what it reads with propertyListClasses(), as the whole reply would be, and for the
  /// AssetRequest made of `request`. That is made where it is kept, beside the handler, so that
  /// the two take memory once and the request is never moved.
  template <class Handler, class... RequestArguments>
  void sendAsyncUndecoded(Handler&& clientHandler, RequestArguments&&... request) {
    start(new HandledExchange<std::decay_t<Handler>>(std::forward<Handler>(clientHandler),
                                                     std::forward<RequestArguments>(request)...));
  }

  ProgressRegistry& progress() { return progress_; }

  /// Waits for the progress queue, so a progress callback must not call it.
  ProgressRegistry::Callbacks progressCallbacksForAssetType(const OptionalString& assetType,
                                                            const OptionalString& assetId,
                                                            const Value& purpose) {
    return progress_.progressCallbacks(taskDescriptorForDownload(assetType, assetId, purpose));
  }

 private:
  /// One asynchronous request, handed from queue to queue until it completes.
  struct Exchange {
    explicit Exchange(Request&& request, OptionalString taskDescriptor = std::nullopt)
        : request(std::move(request)), taskDescriptor(std::move(taskDescriptor)) {}
    template <class... RequestArguments>
    explicit Exchange(std::in_place_type_t<AssetRequest> kind, RequestArguments&&... request)
        : request(kind, std::forward<RequestArguments>(request)...) {}
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;
    virtual ~Exchange() = default;

    /// Whether the client is to be given the answer.
    virtual bool hasHandler() const = 0;
    virtual void callHandler(const Incoming& answer) = 0;

    Request request;
    OptionalString taskDescriptor;
    bool mayResend = true;

    /// What it was sent on. A connection that is dropped stays open for its requests in flight.
    Ref<ZVVyxConnection> connection;
    /// The manager's count when it was sent.
    std::uint64_t connectionRetryCount = 0;
    Incoming answer;
  };

  template <class Handler>
  struct HandledExchange final : Exchange {
    HandledExchange(Request&& request, Handler&& handler,
                    OptionalString taskDescriptor = std::nullopt)
        : Exchange(std::move(request), std::move(taskDescriptor)), handler(std::move(handler)) {}
    template <class... RequestArguments>
    explicit HandledExchange(Handler&& handler, RequestArguments&&... request)
        : Exchange(std::in_place_type<AssetRequest>, std::forward<RequestArguments>(request)...),
          handler(std::move(handler)) {}

    bool hasHandler() const override {
      if constexpr (std::is_same_v<Handler, ZVReplyHandler>) {
        return static_cast<bool>(handler);
      }
      return true;
    }
    void callHandler(const Incoming& answer) override {
      if constexpr (std::is_same_v<Handler, ZVReplyHandler>) {
        handler(replyOf(answer));
      } else {
        handler(answer);
      }
    }

    Handler handler;
  };

  ZVVyxManager(const std::string& serviceName, Ref<Queue> callbackQueue);

  /// The whole reply, or the error.
  static Value replyOf(const Incoming& answer);

  // On the caller's thread.
  void setClientName(Request& request) const;
  /// Sends `exchange`, which the manager owns from here on.
  void start(Exchange* exchange);

  // An exchange travels from hop to hop as a plain pointer, which the function wrapper holds
  // without memory of its own beside `this`. The hop that runs owns it, until it hands it on;
  // complete() deletes it. No hop is dropped: the queues run every item, and the connection
  // answers every request.

  // On the state queue.
  /// `request` is a Dictionary that has its client name, or an AssetRequest.
  template <class Held>
  Incoming exchangeSync(Held& request, std::string_view loggingName);
  void ensureConnection();
  void setClientConnectionHandler(Connection::Options& options, const Value& connectionId);
  void clearConnection(const Value& connectionId);
  void send(Exchange* exchange);
  void resend(Exchange* exchange);
  void noteInterruption();

  // On the callback queue.
  void handleReply(Exchange* exchange);
  void complete(Exchange* exchange);

  // On the thread that reads the socket.
  void handleEvent(const Incoming& event, const Value& connectionId);

  const std::string serviceName_;
  const Value clientName_;
  const Ref<Queue> stateQueue_;
  const Ref<Queue> callbackQueue_;
  ProgressRegistry progress_;

  // These belong to the state queue.
  Ref<ZVVyxConnection> zvConnection_;
  std::uint64_t connectionRetryCount_ = 1;
  /// The resends that are parked until the interruption event has been seen.
  std::vector<std::unique_ptr<Exchange>> postConnectionRetryCallbacks_;
};

/// The process's manager, for the service "com.torvex.orvaned.v2".
ZVVyxManager& _getCommsManager();

}  // namespace orvane
