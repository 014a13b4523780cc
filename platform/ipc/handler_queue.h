#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/ipc/connection.h"

namespace orvane {

/// Calls a connection's handlers one at a time and in order, without a thread of its own.
///
/// Calls are added and taken under the owner's lock, which decides their order, and made after the
/// owner has let go of it. Adding takes no lock of its own.
class HandlerQueue {
 public:
  /// Calls nothing. With the owner's lock; a take() follows before the owner lets go of it.
  void add(Connection::Handler&& handler, Incoming&& incoming);
  /// Makes room for as many more calls, so that adding a run of them moves none. With the owner's
  /// lock.
  void reserve(std::size_t count) {
    if (added_.size() + count > added_.capacity()) {
      added_.reserve(added_.size() + count);
    }
  }

  /// Whether no call is due or being made, so that what is handed on now comes after everything
  /// that was added before. With the owner's lock.
  bool isIdle() const { return added_.empty() && !isDue_ && !isRunning_; }

  /// Whether calls have been added that no run() has taken yet. With the owner's lock.
  bool hasCalls() const { return !added_.empty() || isDue_.load(std::memory_order_relaxed); }

  /// Hands the calls that have been added to the next run(). With the owner's lock.
  void take();

  /// Makes the calls that have been taken, or leaves them to the thread that is already doing so.
  /// The caller holds no lock. Handlers are destroyed only when another thread could take over, so
  /// the destructor of what they hold may use the connection.
  void run();

 private:
  struct Call {
    Call(Connection::Handler&& handler, Incoming&& incoming)
        : handler(std::move(handler)), incoming(std::move(incoming)) {}

    Connection::Handler handler;
    Incoming incoming;
  };

  /// Belongs to the owner's lock.
  std::vector<Call> added_;

  std::mutex mutex_;
  std::vector<Call> due_;
  /// The room of a batch that has been called, kept for the next one.
  std::vector<Call> spare_;
  /// Whether `due_` holds any, and whether a run() is making calls, for a look without the mutex.
  /// run() sets `isRunning_` before it clears `isDue_`, so that between them they never miss a
  /// call that is due or being made.
  std::atomic<bool> isDue_ = false;
  std::atomic<bool> isRunning_ = false;
};

}  // namespace orvane
