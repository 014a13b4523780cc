#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace orvane::test {

/// Carries results from callbacks to the test's thread. Copies share one box, so a callback that
/// captures it by value may outlive the test.
template <class T>
class Inbox {
 public:
  void put(T item) const {
    const std::lock_guard lock(box_->mutex);
    box_->items.push_back(std::move(item));
    box_->filled.notify_all();
  }

  /// A callback that puts `T{arguments...}`.
  auto callback() const {
    return [inbox = *this](const auto&... arguments) { inbox.put(T{arguments...}); };
  }

  /// Waits for the oldest item. Throws, which fails the test, when none comes.
  T take() const {
    std::unique_lock lock(box_->mutex);
    if (!box_->filled.wait_for(lock, std::chrono::seconds(30),
                               [&] { return !box_->items.empty(); })) {
      throw std::runtime_error("nothing arrived in the inbox");
    }
    T item = std::move(box_->items.front());
    box_->items.pop_front();
    return item;
  }

  bool empty() const {
    const std::lock_guard lock(box_->mutex);
    return box_->items.empty();
  }

 private:
  struct Box {
    std::mutex mutex;
    std::condition_variable filled;
    std::deque<T> items;
  };

  std::shared_ptr<Box> box_ = std::make_shared<Box>();
};

}  // namespace orvane::test
