#include "platform/ipc/handler_queue.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

namespace orvane {
namespace {

/// The most calls whose room is kept between batches. A longer batch comes with the I/O thread's
/// reads of many replies, which take far more than their room costs.
constexpr std::size_t kKeptCalls = 64;

}  // namespace

void HandlerQueue::add(Connection::Handler&& handler, Incoming&& incoming) {
  if (handler) {
    const std::lock_guard lock(mutex_);
    calls_.push_back({std::move(handler), std::move(incoming)});
    hasCalls_.store(true, std::memory_order_relaxed);
  }
}

void HandlerQueue::run() {
  if (!hasCalls_.load(std::memory_order_relaxed)) {
    return;
  }
  std::unique_lock lock(mutex_);
  if (isRunning_) {
    return;
  }
  isRunning_ = true;
  std::vector<Call> called = std::move(spare_);
  while (!calls_.empty()) {
    const std::size_t first = called.size();
    if (called.empty()) {
      called.swap(calls_);
    } else {
      std::ranges::move(calls_, std::back_inserter(called));
      calls_.clear();
    }
    hasCalls_ = false;
    lock.unlock();
    for (auto call = called.begin() + static_cast<std::ptrdiff_t>(first); call != called.end();
         ++call) {
      call->handler(std::move(call->incoming));
    }
    lock.lock();
  }
  isRunning_ = false;
  lock.unlock();
  called.clear();
  if (called.capacity() <= kKeptCalls) {
    lock.lock();
    spare_ = std::move(called);
  }
}

}  // namespace orvane
