#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/ipc/connection.h"

namespace orvane {

/// Calls a connection's handlers one at a time and in order, without a thread of its own.
class HandlerQueue {
 public:
  /// Calls nothing, so it may be used under the lock that decides the order. Follow it with run().
  void add(Connection::Handler&& handler, Incoming&& incoming);

  /// Whether no call is due or being made, so that what is handed on now comes after everything
  /// that was added before. Takes no lock, and is exact for a caller that holds the lock under
  /// which add() is called.
  bool isIdle() const { return !hasCalls_ && !isRunning_; }

  /// Whether calls have been added that no run() has taken yet. Exact for a caller that holds the
  /// lock under which add() is called.
  bool hasCalls() const { return hasCalls_.load(std::memory_order_relaxed); }

  /// Makes the calls that have been added, or leaves them to the thread that is already doing so.
  /// The caller holds no lock. Handlers are destroyed only when another thread could take over, so
  /// the destructor of what they hold may use the connection.
  void run();

 private:
  struct Call {
    Connection::Handler handler;
    Incoming incoming;
  };

  std::mutex mutex_;
  std::vector<Call> calls_;
  /// The room of a batch that has been called, kept for the next one.
  std::vector<Call> spare_;
  /// Whether `calls_` holds any, and whether a run() is making calls, for a look without the lock.
  /// run() sets `isRunning_` before it clears `hasCalls_`, so that between them they never miss a
  /// call that is due or being made.
  std::atomic<bool> hasCalls_ = false;
  std::atomic<bool> isRunning_ = false;
};

}  // namespace orvane
