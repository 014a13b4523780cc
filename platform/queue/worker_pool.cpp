#include "platform/queue/worker_pool.h"

#include <chrono>
#include <utility>

#include "platform/queue/thread.h"

namespace orvane {
namespace {

constexpr const char* kThreadName = "orvane.worker";

/// This many workers take jobs without delay, and this many stay when there is nothing to do. The
/// library's work is mostly waiting, so the figure does not follow the number of processors.
constexpr std::size_t kRegularWorkers = 8;

/// How long no job must have been taken before the busy workers count as blocked.
constexpr std::chrono::milliseconds kStallTime{1};

}  // namespace

WorkerPool& WorkerPool::shared() {
  static auto& pool = *new WorkerPool;
  return pool;
}

void WorkerPool::submit(std::function<void()> job) {
  Lock lock(mutex_);
  jobs_.push_back(std::move(job));
  callWorkerAndUnlock(lock);
}

void WorkerPool::callWorkerAndUnlock(Lock& lock) {
  if (jobs_.empty() || hasWorkerOnCall_) {
    lock.unlock();
    return;
  }
  hasWorkerOnCall_ = true;

  if (idleWorkers_ > 0) {
    --idleWorkers_;
    isCallUnanswered_ = true;
    lock.unlock();
    called_.notify_one();
    return;
  }

  const bool isFirst = ++workers_ == 1;
  lock.unlock();
  if (isFirst) {
    startVitalThread(kThreadName, [this] { work(); });
  } else if (!startThread(kThreadName, [this] { work(); })) {
    lock.lock();
    --workers_;
    hasWorkerOnCall_ = false;
    // A worker may have gone idle meanwhile, leaving newer jobs to the one that never came.
    if (idleWorkers_ > 0) {
      callWorkerAndUnlock(lock);
    } else {
      lock.unlock();
    }
  }
}

void WorkerPool::work() {
  Lock lock(mutex_);
  while (true) {
    holdBackWhileLineMoves(lock);
    hasWorkerOnCall_ = false;
    runJobs(lock);

    if (idleWorkers_ >= kRegularWorkers) {
      --workers_;
      return;
    }
    ++idleWorkers_;
    called_.wait(lock, [this] { return isCallUnanswered_; });
    isCallUnanswered_ = false;
  }
}

void WorkerPool::holdBackWhileLineMoves(Lock& lock) {
  while (!jobs_.empty() && workers_ - idleWorkers_ > kRegularWorkers) {
    const std::uint64_t takenBefore = jobsTaken_;
    lineEmptied_.wait_for(lock, kStallTime, [this] { return jobs_.empty(); });
    if (jobsTaken_ == takenBefore) {
      return;
    }
  }
}

void WorkerPool::runJobs(Lock& lock) {
  while (!jobs_.empty()) {
    std::function<void()> job = std::exchange(jobs_.front(), nullptr);
    jobs_.pop_front();
    ++jobsTaken_;
    if (jobs_.empty()) {
      lineEmptied_.notify_one();
    }
    callWorkerAndUnlock(lock);
    job();
    job = nullptr;
    lock.lock();
  }
}

}  // namespace orvane
