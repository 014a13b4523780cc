#include "standin/service.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "standin/listener.h"
#include "standin/peer.h"

namespace orvane::standin {

class Service::State : public std::enable_shared_from_this<State> {
 public:
  State(std::string name, bool recordsRequests)
      : name_(std::move(name)), recordsRequests_(recordsRequests) {}

  void setScript(Script script) {
    auto shared = script ? std::make_shared<const Script>(std::move(script)) : nullptr;
    const std::lock_guard lock(mutex_);
    script_.swap(shared);
  }

  Request nextRequest() {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, std::chrono::seconds(30), [&] { return !requests_.empty(); })) {
      throw std::runtime_error("no request came to " + name_);
    }
    Request request = std::move(requests_.front());
    requests_.pop_front();
    return request;
  }

  std::size_t requestCount() {
    const std::lock_guard lock(mutex_);
    return requestCount_;
  }

  std::vector<Ref<Peer>> peers() {
    const std::lock_guard lock(mutex_);
    return peers_;
  }

  /// Clients are dropped last, so that one which reconnects at once finds the new state of things.
  void reset(bool listens) {
    const std::lock_guard lock(listenerMutex_);
    listener_.reset();
    const std::vector<Ref<Peer>> dropped = peers();
    if (listens && !isClosing_) {
      listener_.emplace(name_, [this](Descriptor client) { admit(std::move(client)); });
    }
    for (const Ref<Peer>& peer : dropped) {
      peer->hangUp();
    }
  }

  void close() {
    isClosing_ = true;
    reset(/*listens=*/false);
    setScript(nullptr);
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return peers_.empty(); });
  }

 private:
  void admit(Descriptor client) {
    const auto peer = std::make_shared<Peer>(std::move(client));
    const std::lock_guard lock(mutex_);
    peers_.push_back(peer);
    std::thread([self = shared_from_this(), peer] { self->serve(peer); }).detach();
  }

  void serve(const Ref<Peer>& peer) {
    std::vector<Frame> frames;
    for (bool isAlive = true; isAlive; frames.clear()) {
      isAlive = peer->receive(frames);
      for (Frame& frame : frames) {
        if (frame.kind == FrameKind::kReply || peer->hasHungUp()) {
          isAlive = false;
          break;
        }
        handle({peer, frame.kind == FrameKind::kRequest, frame.serial, std::move(frame.message)});
      }
    }
    peer->hangUp();

    const std::lock_guard lock(mutex_);
    std::erase(peers_, peer);
    changed_.notify_all();
  }

  void handle(const Request& request) {
    std::unique_lock lock(mutex_);
    ++requestCount_;
    if (recordsRequests_) {
      requests_.push_back(request);
      changed_.notify_all();
    }
    const std::shared_ptr<const Script> script = script_;
    lock.unlock();
    if (script) {
      (*script)(request);
    }
  }

  const std::string name_;
  const bool recordsRequests_;

  /// Keeps a script that is still running from restarting the service.
  std::atomic<bool> isClosing_ = false;
  std::mutex listenerMutex_;
  std::optional<Listener> listener_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::shared_ptr<const Script> script_;
  std::vector<Ref<Peer>> peers_;
  std::deque<Request> requests_;
  std::size_t requestCount_ = 0;
};

Service::Service(std::string name, Script script, bool recordsRequests)
    : state_(std::make_shared<State>(std::move(name), recordsRequests)) {
  setScript(std::move(script));
  restart();
}

Service::~Service() { state_->close(); }

void Service::setScript(Script script) { state_->setScript(std::move(script)); }

void Service::answerWith(Dictionary reply) {
  setScript([reply = std::move(reply)](const Request& request) { request.reply(reply); });
}

Request Service::nextRequest() { return state_->nextRequest(); }

std::size_t Service::requestCount() const { return state_->requestCount(); }

void Service::push(const Dictionary& event) {
  const std::vector<std::uint8_t> frame = frameBytes(FrameKind::kMessage, 0, event);
  for (const Ref<Peer>& peer : state_->peers()) {
    peer->send(frame);
  }
}

void Service::kill() { state_->reset(/*listens=*/false); }

void Service::restart() { state_->reset(/*listens=*/true); }

}  // namespace orvane::standin
