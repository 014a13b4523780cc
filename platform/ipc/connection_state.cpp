#include "platform/ipc/connection_state.h"

#include <algorithm>

#include "orvane/platform/queue/queue.h"

namespace orvane {
namespace {

/// With more requests than this in flight, a new one is left for the I/O thread to write, together
/// with those that come while it wakes.
constexpr std::size_t kBatchingThreshold = 16;

/// The system cannot be asked to tell when a full listen backlog has room again.
constexpr std::chrono::milliseconds kFirstRetryDelay{1};
constexpr std::chrono::milliseconds kLongestRetryDelay{128};

/// Blocking calls that end within this time of one another are frequent. Keeping the socket from
/// the I/O thread for the next call saves two system calls, 2 to 4 µs when the caches are cold.
/// Each spell of keeping ends with a reminder, which wakes the I/O thread to look for what has come
/// unasked. It takes the socket back when something has, or when the calls are no longer frequent,
/// and otherwise begins another spell: that saves the callers two more system calls a spell.
/// At half the reminder's delay, the next call mostly comes before it.
constexpr auto kFrequentCallInterval = SocketWatch::kReminderDelay / 2;

Incoming unsendable(const Ref<Error>& cause) {
  return {.error = makeConnectionError(ConnectionError::kUnsendable, cause)};
}

}  // namespace

Connection::State::State(Options options)
    : serviceName_(std::move(options.serviceName)),
      isPrivileged_(options.isPrivileged),
      eventHandler_(options.eventHandler
                        ? std::make_shared<const Handler>(std::move(options.eventHandler))
                        : nullptr) {}

Ref<Error> Connection::State::send(const Dictionary& message) {
  Lock lock(mutex_);
  Ref<Error> error;
  if (!append(FrameKind::kMessage, 0, message, &error)) {
    return unsendable(error).error;
  }
  error = enqueued();
  if (!flush()) {
    error = makeConnectionError(ConnectionError::kInterrupted);
  }
  finishTurn(lock);
  return error;
}

template <class Request>
void Connection::State::send(const Request& request, Handler&& replyHandler) {
  const std::uint64_t serial = nextSerial_++;
  Lock lock(mutex_);
  if (Ref<Error> error; !append(FrameKind::kRequest, serial, request, &error)) {
    handlers_.add(std::move(replyHandler), unsendable(error));
  } else {
    inFlight_.add({.serial = serial, .handler = std::move(replyHandler)});
    enqueued();
    if (inFlight_.size() <= kBatchingThreshold) {
      flush();
    }
  }
  finishTurn(lock);
}

template <class Request>
Incoming Connection::State::sendSync(const Request& request) {
  const std::uint64_t serial = nextSerial_++;
  std::optional<Incoming> answer;
  Lock lock(mutex_);
  if (Ref<Error> error; !append(FrameKind::kRequest, serial, request, &error)) {
    return unsendable(error);
  }
  inFlight_.add({.serial = serial, .answer = &answer});
  ++blockedCallers_;
  enqueued();
  if (link_) {
    // Before the write, or a quick reply would still wake the I/O thread.
    link_->watch->watchFor({});
  }
  flush();

  // A turn is ended before the first read only when it has something to hand on: what the socket
  // did not take, or handlers that are due. The read that brings the answer is followed by the
  // last turn alone.
  bool mustFinishTurn = !link_ || !unsent_.empty() || handlers_.hasCalls();
  while (!answer) {
    if (std::exchange(mustFinishTurn, true)) {
      finishTurn(lock);
      lock.lock();
    }
    // A request that is no longer in flight has its answer on the way through another thread.
    changed_.wait(lock, [&] { return answer || (canRead() && inFlight_.contains(serial)); });
    if (!answer) {
      read(lock, Blocking::kYes);
    }
  }
  --blockedCallers_;
  keepLinkIfCallsAreFrequent();
  finishTurn(lock);
  return std::move(*answer);
}

template void Connection::State::send(const Dictionary&, Handler&&);
template void Connection::State::send(const MessageWriter&, Handler&&);
template Incoming Connection::State::sendSync(const Dictionary&);
template Incoming Connection::State::sendSync(const MessageWriter&);

void Connection::State::cancel() {
  std::shared_ptr<const Handler> eventHandler;  // Outlives the lock.
  Lock lock(mutex_);
  isCancelled_ = true;
  eventHandler.swap(eventHandler_);
  fail(ConnectionError::kInvalid);
  finishTurn(lock);
}

void Connection::State::retryConnect(std::chrono::milliseconds lastDelay) {
  Lock lock(mutex_);
  isWaitingToConnect_ = false;
  if (!isCancelled_) {
    connect(std::min(2 * lastDelay, kLongestRetryDelay));
    flush();
  }
  finishTurn(lock);
}

void Connection::State::socketIsReady(SocketWatch::Events ready) {
  Lock lock(mutex_);
  if (link_) {
    const bool isReminder = ready == SocketWatch::Events{};
    if (isReminder) {
      link_->isReminded = false;
    }
    if (std::exchange(link_->isKept, false) && isReminder) {
      keepLinkForAnotherSpell();
    }
  }
  if (ready.output) {
    flush();
  }
  if (ready.input && blockedCallers_ == 0 && canRead()) {
    read(lock, Blocking::kNo);
  }
  finishTurn(lock);
}

Ref<Error> Connection::State::enqueued() {
  if (isCancelled_) {
    return fail(ConnectionError::kInvalid);
  }
  return link_ || isWaitingToConnect_ ? nullptr : connect(kFirstRetryDelay);
}

Ref<Error> Connection::State::connect(std::chrono::milliseconds retryDelay) {
  auto [socket, error] = connectToService(serviceName_, isPrivileged_);
  if (error) {
    return fail(ConnectionError::kInvalid, error);
  }
  if (!socket.isOpen()) {
    isWaitingToConnect_ = true;
    Queue::concurrent()->after(
        retryDelay, [self = shared_from_this(), retryDelay] { self->retryConnect(retryDelay); });
    return nullptr;
  }

  auto link = std::make_shared<Link>(std::move(socket));
  link->watch = SocketWatch::start(
      link->socket.descriptor(),
      [weakSelf = weak_from_this()](SocketWatch::Events ready) {
        if (const auto self = weakSelf.lock()) {
          self->socketIsReady(ready);
        }
      },
      &error);
  if (!link->watch) {
    return fail(ConnectionError::kInvalid, error);
  }
  link_ = std::move(link);
  changed_.notify_all();
  return nullptr;
}

bool Connection::State::flush() {
  if (!link_ || unsent_.flush(link_->socket.descriptor())) {
    return true;
  }
  // The peer's last replies may still be unread. The reader finds the end behind them.
  shutDown(link_->socket.descriptor());
  return false;
}

void Connection::State::read(Lock& lock, Blocking blocking) {
  const std::shared_ptr<Link> link = link_;
  std::vector<Frame>& frames = link->frames;
  link->hasReader = true;
  lock.unlock();
  const bool isAlive = link->socket.receive(blocking, frames);
  lock.lock();
  link->hasReader = false;
  // Only blocked callers wait, and one that reads waits for no one.
  if (blockedCallers_ > (blocking == Blocking::kYes ? 1U : 0U)) {
    changed_.notify_all();
  }

  if (link != link_) {
    frames.clear();
    return;  // Cancelled meanwhile.
  }
  handlers_.reserve(frames.size());
  const bool isSound =
      std::ranges::all_of(frames, [this](Frame& frame) { return accept(std::move(frame)); });
  frames.clear();
  if (!isAlive || !isSound) {
    fail(ConnectionError::kInterrupted);
  }
}

void Connection::State::keepLinkIfCallsAreFrequent() {
  if (!link_) {
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  const bool isFrequent = now - std::exchange(link_->lastBlockingCall, now) < kFrequentCallInterval;
  if (isFrequent && !link_->isKept) {
    keepLink();
  }
}

void Connection::State::keepLinkForAnotherSpell() {
  const bool isFrequent =
      std::chrono::steady_clock::now() - link_->lastBlockingCall < kFrequentCallInterval;
  if (isFrequent && !hasInput(link_->socket.descriptor())) {
    keepLink();
  }
}

void Connection::State::keepLink() {
  link_->isKept = true;
  if (!std::exchange(link_->isReminded, true)) {
    link_->watch->remind();
  }
}

bool Connection::State::accept(Frame&& frame) {
  if (frame.kind == FrameKind::kMessage) {
    raiseEvent({.message = std::move(frame.message)});
    return true;
  }
  // Requests have no time-out: to pass over a misnumbered reply would leave one waiting for ever.
  std::optional<InFlight::Request> request =
      frame.kind == FrameKind::kReply ? inFlight_.take(frame.serial) : std::nullopt;
  if (!request) {
    return false;
  }
  answer(std::move(*request), {.message = std::move(frame.message)});
  return true;
}

void Connection::State::answer(InFlight::Request&& request, Incoming&& incoming) {
  if (request.answer != nullptr) {
    if (handlers_.isIdle()) {
      *request.answer = std::move(incoming);
      changed_.notify_all();
      return;
    }
    request.handler = [this, answer = request.answer](Incoming later) {
      const std::lock_guard answerLock(mutex_);
      *answer = std::move(later);
      changed_.notify_all();
    };
  }
  handlers_.add(std::move(request.handler), std::move(incoming));
}

void Connection::State::raiseEvent(Incoming event) {
  if (!eventHandler_) {
    return;
  }
  handlers_.add(
      [this, handler = eventHandler_](Incoming incoming) {
        if (!isCancelled_) {
          (*handler)(std::move(incoming));
        }
      },
      std::move(event));
}

Ref<Error> Connection::State::fail(ConnectionError code, const Ref<Error>& underlying) {
  if (link_) {
    shutDown(link_->socket.descriptor());
    link_.reset();
  }
  unsent_ = SendBuffer();

  Ref<Error> error = makeConnectionError(code, underlying);
  inFlight_.takeAll(
      [&](InFlight::Request request) { answer(std::move(request), {.error = error}); });
  raiseEvent({.error = error});
  return error;
}

void Connection::State::finishTurn(Lock& lock) {
  if (link_) {
    const bool isForCallers = blockedCallers_ > 0 || (link_->isKept && inFlight_.empty());
    link_->watch->watchFor({.input = !isForCallers, .output = !unsent_.empty()});
  }
  handlers_.take();
  lock.unlock();
  handlers_.run();
}

}  // namespace orvane
