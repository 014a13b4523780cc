/*
 * Sends requests to a service over one connection per client and brings replies, progress reports
 * and unasked messages back on queues. A request with a proxy gets a ticket before it is sent; the
 * ticket goes out with the request, comes back in a report, and finds the proxy until the answer
 * detaches it. Asynchronous replies and delegate calls share one serial queue, while the
 * synchronous call hands its answer straight to the caller. The classes a message may decode to
 * come from process-wide lists looked up by message name.
 */
#include "platform/brindle/connect_client.h"

#include <map>
#include <mutex>
#include <utility>

#include "platform/brindle/envelope.h"
#include "platform/brindle/support.h"
#include "platform/ipc/connection.h"
#include "platform/ipc/failure.h"

namespace orvane {
namespace {

/// The allow-list of every message name. A list is replaced, never changed, so that decoding needs
/// no lock.
class AllowLists {
 public:
  static AllowLists& shared() {
    // Never destroyed, so it can still be used while other static objects are being torn down.
    static auto& lists = *new AllowLists;
    return lists;
  }

  void add(const ClassList& added, std::string_view messageName) {
    const std::lock_guard lock(mutex_);
    // A name seen for the first time starts from the plain list, so two calls for one name add up
    // instead of the second replacing the first. The extended copy is swapped in under the lock,
    // and a decoder that holds the old list keeps it unchanged.
    Ref<const ClassList>& list = lists_.try_emplace(std::string(messageName), plain_).first->second;
    auto extended = std::make_shared<ClassList>(*list);
    extended->add(added);
    list = std::move(extended);
  }

  Ref<const ClassList> find(std::string_view messageName) const {
    const std::lock_guard lock(mutex_);
    const auto found = lists_.find(messageName);
    return found != lists_.end() ? found->second : plain_;
  }

 private:
  const Ref<const ClassList> plain_ = std::make_shared<ClassList>(propertyListClasses());
  mutable std::mutex mutex_;
  // The transparent comparison lets find() search by string_view without building a string.
  std::map<std::string, Ref<const ClassList>, std::less<>> lists_;
};

std::optional<BrindleConnectMessage> messageIn(const envelope::Contents& contents, bool isWhole) {
  if (!contents.holdsMessage()) {
    return std::nullopt;
  }
  // The reference returned by find() lives until the whole expression ends, so the list outlasts
  // the decoding even if add() replaces it meanwhile.
  return envelope::unwrap(contents, *AllowLists::shared().find(contents.messageName.text()),
                          isWhole);
}

/// Hears all that the service sends unasked. The connection's handlers share it, so it may outlive
/// the client.
class Listener : public std::enable_shared_from_this<Listener> {
 public:
  /// The number under which the service reports to a proxy; none for a request without one.
  using Ticket = std::optional<std::uint64_t>;

  // The queue's name is read from policy_, not from the parameter, which has been moved from by
  // then; policy_ must therefore stay declared before deliveryQueue_.
  explicit Listener(BrindleConnectClientPolicy policy)
      : policy_(std::move(policy)),
        deliveryQueue_(Queue::serial(policy_.serviceName + ".delivery")) {}

  Queue& deliveryQueue() const { return *deliveryQueue_; }
  Ref<BrindleConnectClientDelegate> delegate() const { return policy_.delegate.lock(); }

  Ticket attach(Ref<BrindleConnectClientProxy> proxy) {
    if (!proxy) {
      return std::nullopt;
    }
    const std::lock_guard lock(mutex_);
    // Tickets start at 1 and are not reused. After request 1 has ended, its node is given key 2
    // and the new proxy, and goes back into the map without an allocation.
    ++lastTicket_;
    if (spare_) {
      spare_.key() = lastTicket_;
      spare_.mapped() = std::move(proxy);
      proxies_.insert(proxies_.end(), std::move(spare_));
    } else {
      proxies_.emplace_hint(proxies_.end(), lastTicket_, std::move(proxy));
    }
    return lastTicket_;
  }

  /// Returns the proxy, so that the caller decides where what its callback holds is destroyed.
  Ref<BrindleConnectClientProxy> detach(Ticket ticket) {
    if (!ticket) {
      return nullptr;
    }
    const std::lock_guard lock(mutex_);
    // Needs a ticket that is still attached, so each is detached once. The proxy is moved out, so
    // the spare node keeps no callback alive; a spare left from an earlier request is freed here.
    spare_ = proxies_.extract(*ticket);
    return std::move(spare_.mapped());
  }

  void handleEvent(Incoming event) {
    if (const Encoded ticket = event.message.entry(envelope::kProxyKey); ticket.isPresent()) {
      postReport(ticket.decode(classes<Number>()).unsignedValue(), std::move(event.message));
    } else if (!policy_.delegate.expired()) {
      // The block holds the listener, and tellDelegate() looks for the delegate again, as it may
      // be gone by the time the queue gets there.
      deliveryQueue_->async(
          [self = shared_from_this(), event = std::move(event)] { self->tellDelegate(event); });
    }
  }

 private:
  void postReport(std::uint64_t ticket, Encoded frame) {
    // Posting under the lock means that no report is posted once detach() has returned.
    const std::lock_guard lock(mutex_);
    const auto found = proxies_.find(ticket);
    if (found == proxies_.end()) {
      ORVANE_LOG_ERROR(Brindle::sharedCore().log(),
                       "dropped a progress report for proxy %llu, whose request is not under way",
                       ticket);
      return;
    }
    const Ref<BrindleConnectClientProxy>& proxy = found->second;
    if (!proxy->genericBlock) {
      return;
    }
    Queue& queue = proxy->completionQueue ? *proxy->completionQueue : *deliveryQueue_;
    // Capturing proxy copies the reference held in the map, so a report already queued can still
    // run after detach() has erased the entry.
    queue.async([self = shared_from_this(), proxy, frame = std::move(frame)] {
      const Encoded entry = frame.entry(envelope::kReportKey);
      const Value report = entry.decode(self->policy_.proxyObjectClasses);
      // A report that is there but does not decode with the policy's classes reaches the callback
      // as Null; one missing from the frame is passed on as an absent value.
      const bool isRefused = entry.isPresent() && !report.isPresent();
      proxy->genericBlock(isRefused ? Value(Null()) : report);
    });
  }

  void tellDelegate(const Incoming& event) const {
    const auto told = delegate();
    if (!told) {
      return;
    }
    if (isConnectionError(event.error, ConnectionError::kInterrupted)) {
      told->connectionClosed();
    } else if (const auto message = messageIn(envelope::contentsOf(event.message), true)) {
      told->handleMessage(*message);
    }
  }

  const BrindleConnectClientPolicy policy_;
  const Ref<Queue> deliveryQueue_;
  // Guards proxies_, spare_ and lastTicket_. The policy and the queue are const and are read
  // without it.
  std::mutex mutex_;
  using Proxies = std::map<std::uint64_t, Ref<BrindleConnectClientProxy>>;
  Proxies proxies_;
  /// The node of the request that ended last, kept for the next one. Tickets only grow, so a new
  /// one goes at the end.
  Proxies::node_type spare_;
  std::uint64_t lastTicket_ = 0;
};

}  // namespace

// Extends the list for the whole process, not just for this policy: every client that decodes a
// message of this name from then on uses it.
void BrindleConnectClientPolicy::setAllowlistedClasses(const ClassList& classes,
                                                       std::string_view messageName) {
  AllowLists::shared().add(classes, messageName);
}

class BrindleConnectClient::State {
 public:
  explicit State(const BrindleConnectClientPolicy& policy)
      : listener(std::make_shared<Listener>(policy)),
        connection({
            .serviceName = policy.serviceName,
            .eventHandler = std::bind_front(&Listener::handleEvent, listener),
        }),
        clientID_(policy.clientID) {}

  /// Sends `request` through `send`, a sending member of the connection, which writes its frame's
  /// dictionary as it goes: nothing is built for it.
  template <class Send, class... Reply>
  auto send(Send send, const BrindleConnectRequest& request, Listener::Ticket ticket,
            Reply&&... reply) {
    // A long identifier takes memory each time it is made, and most requests carry the policy's.
    std::optional<Value> ownClientID;
    // Both branches are lvalues, so neither value is copied. ownClientID is declared outside so
    // that an identifier made here lasts until the send returns.
    const Value& clientID =
        request.clientID == clientID_.text() ? clientID_ : ownClientID.emplace(request.clientID);
    const Outgoing outgoing{request, clientID, ticket};
    // It refers to one object only, so that the writer takes no memory.
    const auto write = [&outgoing](std::vector<std::uint8_t>& out, Ref<Error>* error) {
      // Reads locals of this call through references, so the connection must run the writer before
      // its sending member returns.
      return envelope::appendRequest(out, outgoing.request, outgoing.clientID, outgoing.ticket,
                                     error);
    };
    return (connection.*send)(write, std::forward<Reply>(reply)...);
  }

  // Declared before the connection, whose event handler is bound to it and shares its ownership.
  const Ref<Listener> listener;
  Connection connection;

 private:
  struct Outgoing {
    const BrindleConnectRequest& request;
    const Value& clientID;
    Listener::Ticket ticket;
  };

  const Value clientID_;
};

Ref<BrindleConnectClient> BrindleConnectClient::initWithClientPolicy(
    const BrindleConnectClientPolicy& policy) {
  // A service name that yields no socket path gives null, before any state or connection is made.
  if (!serviceSocketPath(policy.serviceName)) {
    return nullptr;
  }
  auto client = std::make_shared<BrindleConnectClient>();
  client->state_ = std::make_shared<State>(policy);
  return client;
}

void BrindleConnectClient::connectClientSendServerMessage(
    const BrindleConnectRequest& message, Ref<BrindleConnectClientProxy> proxyObject,
    ReplyHandler reply) {
  const Ref<Listener>& listener = state_->listener;
  // Must be read before the fallback handler is put into reply below, after which reply is never
  // empty.
  const bool isWhole = !reply;
  if (!reply) {
    reply = [listener](const auto& response, const auto& error) {
      if (const auto delegate = listener->delegate()) {
        delegate->handleResponse(response, error);
      }
    };
  }

  // Attached before sending, since a report may arrive before the send returns.
  const Listener::Ticket ticket = listener->attach(std::move(proxyObject));
  state_->send(&Connection::sendEncoded, message, ticket,
               [listener, ticket, isWhole, reply = std::move(reply)](Incoming answer) mutable {
                 // The capture detaches the proxy before the block is queued. Reports bound for
                 // the delivery queue are thus ahead of the reply, and none is posted after it; a
                 // proxy with its own queue has no such order.
                 listener->deliveryQueue().async([proxy = listener->detach(ticket), isWhole,
                                                  reply = std::move(reply),
                                                  answer = std::move(answer)]() mutable {
                   // Lets go of the proxy on the delivery queue, before the reply handler runs.
                   proxy.reset();
                   const envelope::Contents contents =
                       envelope::contentsOf(answer.message, isWhole);
                   reply(messageIn(contents, isWhole), failureOf(answer, contents.failure));
                 });
               });
}

std::optional<BrindleConnectMessage>
BrindleConnectClient::connectClientSendSynchronousServerMessage(
    const BrindleConnectRequest& message, Ref<BrindleConnectClientProxy> proxyObject,
    Ref<Error>* error) {
  const Listener::Ticket ticket = state_->listener->attach(std::move(proxyObject));
  const Incoming answer = state_->send(&Connection::sendEncodedSync, message, ticket);
  // Drops the returned proxy on the calling thread. Reports queued earlier may still run after
  // this call has returned.
  state_->listener->detach(ticket);
  const envelope::Contents contents = envelope::contentsOf(answer.message, false);
  setOut(error, failureOf(answer, contents.failure));
  return messageIn(contents, false);
}

}  // namespace orvane
