#include "platform/ipc/handler_queue.h"

#include <utility>

namespace orvane {

void HandlerQueue::add(Connection::Handler handler, Incoming incoming) {
  if (handler) {
    const std::lock_guard lock(mutex_);
    calls_.push_back({std::move(handler), std::move(incoming)});
    hasCalls_.store(true, std::memory_order_relaxed);
  }
}

bool HandlerQueue::isIdle() {
  const std::lock_guard lock(mutex_);
  return calls_.empty() && !isRunning_;
}

void HandlerQueue::run() {
  if (!hasCalls_.load(std::memory_order_relaxed)) {
    return;
  }
  std::list<Call> finished;  // Outlives the lock.
  std::unique_lock lock(mutex_);
  if (isRunning_) {
    return;
  }
  isRunning_ = true;
  while (!calls_.empty()) {
    std::list<Call> batch = std::exchange(calls_, {});
    hasCalls_.store(false, std::memory_order_relaxed);
    lock.unlock();
    for (Call& call : batch) {
      call.handler(std::move(call.incoming));
    }
    finished.splice(finished.end(), batch);
    lock.lock();
  }
  isRunning_ = false;
}

}  // namespace orvane
