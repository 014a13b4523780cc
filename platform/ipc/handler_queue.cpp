#include "platform/ipc/handler_queue.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace orvane {
namespace {

/// The most calls whose room is kept between batches. A longer batch comes with the I/O thread's
/// reads of many replies, which take far more than their room costs.
constexpr std::size_t kKeptCalls = 64;

/// Moves the calls of `from` to the end of `to`, and leaves `from` empty, with no more room than is
/// kept.
template <class Calls>
void moveAll(Calls& from, Calls& to) {
  if (to.empty()) {
    to.swap(from);
    return;
  }
  std::ranges::move(from, std::back_inserter(to));
  if (from.capacity() > kKeptCalls) {
    from = {};
  } else {
    from.clear();
  }
}

}  // namespace

void HandlerQueue::add(Connection::Handler&& handler, Incoming&& incoming) {
  if (handler) {
    added_.emplace_back(std::move(handler), std::move(incoming));
  }
}

void HandlerQueue::take() {
  if (added_.empty()) {
    return;
  }
  const std::lock_guard lock(mutex_);
  moveAll(added_, due_);
  isDue_.store(true, std::memory_order_relaxed);
}

void HandlerQueue::run() {
  if (!isDue_.load(std::memory_order_relaxed)) {
    return;
  }
  std::unique_lock lock(mutex_);
  if (isRunning_) {
    return;
  }
  isRunning_ = true;
  std::vector<Call> called = std::move(spare_);
  while (!due_.empty()) {
    const std::size_t first = called.size();
    moveAll(due_, called);
    isDue_ = false;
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
