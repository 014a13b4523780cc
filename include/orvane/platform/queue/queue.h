#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "orvane/export.h"
#include "orvane/platform/object/object.h"

namespace orvane {

/// A labelled work queue. Every member may be called from any thread.
///
/// Items run on the library's threads, which start on first need; an item that blocks never holds
/// up another queue. A queue lives until its last item has run. async() and after() ignore an empty
/// item.
///
/// An item must not throw. An exception that leaves an item of async() or after() finds no handler,
/// and std::terminate ends the process at the throw, before any destructor has run; one that leaves
/// the task of sync() reaches its caller, and the queue goes on.
class ORVANE_EXPORT Queue {
 public:
  using Task = std::function<void()>;

  /// A new queue whose items run one at a time, in the order they were handed in.
  static Ref<Queue> serial(std::string label);
  /// The process's one queue whose items run side by side.
  static const Ref<Queue>& concurrent();

  Queue(const Queue&) = delete;
  Queue& operator=(const Queue&) = delete;
  virtual ~Queue();

  const std::string& label() const { return label_; }

  /// Runs `task` later and returns at once. What the task holds is let go before the next item.
  virtual void async(Task task) = 0;

  /// Hands `task` to async() once `delay` has passed on the monotonic clock.
  virtual void after(std::chrono::nanoseconds delay, Task task) = 0;

  /// Waits for the queue's turn, runs `task` on the calling thread and returns its result. Aborts
  /// when the caller is already on this serial queue, since it would wait for itself.
  template <class Function>
  auto sync(Function&& task) {
    if constexpr (std::is_void_v<std::invoke_result_t<Function&>>) {
      runSynchronously(std::ref(task));
    } else {
      std::optional<std::decay_t<std::invoke_result_t<Function&>>> result;
      sync([&] { result.emplace(task()); });
      return std::move(*result);
    }
  }

  /// Runs `task` at once on the calling thread, as sync() would, when this is a serial queue that
  /// is idle; otherwise hands it to async(). Either way it comes after every item handed in before
  /// it, and before those handed in after it returns. For a short task that never blocks, which it
  /// spares a hop to another thread. A task run at once is let go by its caller, so what it holds
  /// may outlast the start of the next item.
  template <class Function>
  void runNowOrAsync(Function&& task) {
    if (!runIfIdle(std::ref(task))) {
      async(std::forward<Function>(task));
    }
  }

  /// Whether the calling thread is inside an item of this queue, however many sync() calls deep.
  bool isCurrent() const;

  /// @name Preconditions
  /// Checked in every build; they abort with a message that names the queue.
  /// @{
  void assertCurrent() const;
  void assertNotCurrent() const;
  /// @}

 protected:
  explicit Queue(std::string label) : label_(std::move(label)) {}

 private:
  virtual void runSynchronously(const Task& task) = 0;
  /// False, with nothing run, unless the queue could be taken at once.
  virtual bool runIfIdle(const Task& task) = 0;

  std::string label_;
};

}  // namespace orvane
