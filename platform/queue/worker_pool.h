#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

namespace orvane {

/// The threads on which all queues run.
///
/// While jobs wait, one worker is on call: it is waking up or starting, and when it takes a job and
/// leaves others behind, it calls the next. So no job depends on a running one coming to an end.
/// Once enough workers are busy, the one on call steps in only if the line stops moving, which
/// keeps a burst of short jobs from getting a thread each.
class WorkerPool {
 public:
  static WorkerPool& shared();

  /// Jobs start in the order they were submitted. When the system has no further thread to give,
  /// they wait for a busy worker, and the next submission asks again.
  void submit(std::function<void()> job);

 private:
  using Lock = std::unique_lock<std::mutex>;

  WorkerPool() = default;

  /// Sees to it that a worker is on call if jobs wait, and releases the lock.
  void callWorkerAndUnlock(Lock& lock);
  void work();
  void holdBackWhileLineMoves(Lock& lock);
  void runJobs(Lock& lock);

  std::mutex mutex_;
  std::condition_variable called_;
  std::condition_variable lineEmptied_;
  std::deque<std::function<void()>> jobs_;
  std::uint64_t jobsTaken_ = 0;
  std::size_t workers_ = 0;
  std::size_t idleWorkers_ = 0;
  bool hasWorkerOnCall_ = false;
  bool isCallUnanswered_ = false;
};

}  // namespace orvane
