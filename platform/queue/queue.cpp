#include "orvane/platform/queue/queue.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <span>

#include "platform/queue/timeline.h"
#include "platform/queue/worker_pool.h"

namespace orvane {
namespace {

/// Marks the calling thread as being on a queue for as long as it exists.
class Visit {
 public:
  explicit Visit(const Queue& queue) : queue_(queue), outer_(std::exchange(innermost_, this)) {}
  Visit(const Visit&) = delete;
  Visit& operator=(const Visit&) = delete;
  ~Visit() { innermost_ = outer_; }

  static bool includes(const Queue& queue) {
    for (const Visit* visit = innermost_; visit != nullptr; visit = visit->outer_) {
      if (&visit->queue_ == &queue) {
        return true;
      }
    }
    return false;
  }

 private:
  static inline thread_local const Visit* innermost_ = nullptr;

  const Queue& queue_;
  const Visit* outer_;
};

[[noreturn]] void abortForMisuse(const Queue& queue, const char* complaint) {
  std::fprintf(stderr, "liborvane: %s queue \"%s\"\n", complaint, queue.label().c_str());
  std::abort();
}

void handInAfter(std::chrono::nanoseconds delay, Ref<Queue> queue, Queue::Task task) {
  if (delay <= std::chrono::nanoseconds::zero()) {
    queue->async(std::move(task));
    return;
  }
  Timeline::shared().setAlarm(delay, [queue = std::move(queue), task = std::move(task)]() mutable {
    queue->async(std::move(task));
  });
}

class ConcurrentQueue final : public Queue {
 public:
  ConcurrentQueue() : Queue("orvane.concurrent") {}

  void async(Task task) override {
    if (task) {
      WorkerPool::shared().submit([this, task = std::move(task)] { runSynchronously(task); });
    }
  }

  void after(std::chrono::nanoseconds delay, Task task) override {
    handInAfter(delay, concurrent(), std::move(task));
  }

 private:
  void runSynchronously(const Task& task) override {
    const Visit visit(*this);
    task();
  }

  bool runIfIdle(const Task& /*task*/) override { return false; }
};

/// One thread at a time has the queue's turn: a worker, which keeps it for as long as tasks follow
/// one another, or a caller of sync(). Whoever is done passes the turn to the next in line.
///
/// A caller of sync() that meets an idle queue takes the turn, and gives it back when nobody is in
/// line, with one atomic step each and without the mutex.
class SerialQueue final : public Queue, public std::enable_shared_from_this<SerialQueue> {
 public:
  explicit SerialQueue(std::string label) : Queue(std::move(label)) {}

  void async(Task task) override {
    if (!task) {
      return;
    }
    Lock lock(mutex_);
    line_.emplace_back(std::move(task));
    if ((state_.fetch_or(kTaken | kHasLine) & kTaken) == 0) {
      passTurn(std::move(lock));
    }
  }

  void after(std::chrono::nanoseconds delay, Task task) override {
    handInAfter(delay, shared_from_this(), std::move(task));
  }

 private:
  using Lock = std::unique_lock<std::mutex>;

  /// The bits of `state_`.
  static constexpr unsigned kTaken = 1;
  /// Set while `line_` holds anyone, so that the turn is not given back past them.
  static constexpr unsigned kHasLine = 2;

  static constexpr std::size_t kTasksTakenAtOnce = 16;

  struct Caller {
    std::condition_variable called;
    bool hasTurn = false;
  };

  /// Either a task or a blocked caller of sync().
  struct Item {
    Task task;
    Caller* caller = nullptr;
  };

  /// The turn of a caller of sync(). It holds the queue, whose last owner the task may destroy.
  class Turn {
   public:
    explicit Turn(SerialQueue& queue) : queue_(queue.shared_from_this()) { queue.awaitTurn(); }
    /// For a turn that the caller has already taken.
    Turn(SerialQueue& queue, std::adopt_lock_t /*taken*/) : queue_(queue.shared_from_this()) {}
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    ~Turn() {
      if (unsigned taken = kTaken; !queue_->state_.compare_exchange_strong(taken, 0)) {
        queue_->passTurn(Lock(queue_->mutex_));
      }
    }

   private:
    Ref<SerialQueue> queue_;
  };

  void runSynchronously(const Task& task) override {
    if (isCurrent()) {
      abortForMisuse(*this, "a synchronous call would wait for itself on");
    }
    const Turn turn(*this);
    const Visit visit(*this);
    task();
  }

  bool runIfIdle(const Task& task) override {
    // A caller on this queue finds it taken.
    if (unsigned idle = 0; !state_.compare_exchange_strong(idle, kTaken)) {
      return false;
    }
    const Turn turn(*this, std::adopt_lock);
    const Visit visit(*this);
    task();
    return true;
  }

  void awaitTurn() {
    if (unsigned idle = 0; state_.compare_exchange_strong(idle, kTaken)) {
      return;
    }
    Lock lock(mutex_);
    // Changes that come without the mutex only take an idle queue or give back a turn with nobody
    // in line, so once kHasLine is set the holder passes the turn here, under the mutex.
    for (unsigned state = state_.load();;) {
      if ((state & kTaken) == 0 ? state_.compare_exchange_weak(state, state | kTaken)
                                : state_.compare_exchange_weak(state, state | kHasLine)) {
        if ((state & kTaken) == 0) {
          return;
        }
        break;
      }
    }
    Caller caller;
    line_.push_back({.caller = &caller});
    caller.called.wait(lock, [&] { return caller.hasTurn; });
  }

  void passTurn(Lock lock) {
    if (line_.empty()) {
      state_ = 0;
    } else if (Caller* caller = line_.front().caller) {
      line_.pop_front();
      if (line_.empty()) {
        state_ = kTaken;
      }
      caller->hasTurn = true;
      caller->called.notify_one();
    } else {
      heldForWorker_ = shared_from_this();
      lock.unlock();
      WorkerPool::shared().submit([this] { drain(); });
    }
  }

  void drain() {
    const Ref<SerialQueue> self = std::move(heldForWorker_);
    const Visit visit(*this);
    // The tasks at the front are taken a few at a time, under one lock of the mutex.
    std::array<Task, kTasksTakenAtOnce> taken;
    Lock lock(mutex_);
    while (!line_.empty() && line_.front().caller == nullptr) {
      std::size_t count = 0;
      do {
        taken[count++] = std::move(line_.front().task);
        line_.pop_front();
      } while (count < taken.size() && !line_.empty() && line_.front().caller == nullptr);
      if (line_.empty()) {
        state_ = kTaken;
      }
      lock.unlock();
      for (Task& task : std::span(taken).first(count)) {
        task();
        task = nullptr;
      }
      lock.lock();
    }
    passTurn(std::move(lock));
  }

  std::mutex mutex_;
  std::deque<Item> line_;
  std::atomic<unsigned> state_ = 0;
  /// Belongs to whoever has the turn. Kept here because a job that held it would be allocated.
  Ref<SerialQueue> heldForWorker_;
};

}  // namespace

Ref<Queue> Queue::serial(std::string label) {
  return std::make_shared<SerialQueue>(std::move(label));
}

const Ref<Queue>& Queue::concurrent() {
  static const auto& queue = *new Ref<Queue>(std::make_shared<ConcurrentQueue>());
  return queue;
}

Queue::~Queue() = default;

bool Queue::isCurrent() const { return Visit::includes(*this); }

void Queue::assertCurrent() const {
  if (!isCurrent()) {
    abortForMisuse(*this, "this call must be made on");
  }
}

void Queue::assertNotCurrent() const {
  if (isCurrent()) {
    abortForMisuse(*this, "this call must not be made on");
  }
}

}  // namespace orvane
