#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

namespace orvane {

/// The monotonic clock and the alarms that are set on it. Safe on any thread.
class Timeline {
 public:
  using Duration = std::chrono::nanoseconds;
  /// A deadline, and a serial number that keeps equal deadlines in the order they were set.
  using Alarm = std::pair<Duration, std::uint64_t>;

  static Timeline& shared();

  Duration now() const;

  /// Calls `ring` once `delay`, which is above zero, has passed. All alarms share one thread, so
  /// `ring` only hands work on.
  Alarm setAlarm(Duration delay, std::function<void()> ring);
  /// An alarm that is already ringing may finish afterwards.
  void cancel(const Alarm& alarm);

  /// @name What ManualClock is made of
  /// @{
  void stop();
  void restart();
  void advance(Duration duration);
  Duration advanceToNextAlarm();
  /// @}

 private:
  using Lock = std::unique_lock<std::mutex>;

  static constexpr Duration kRunning = Duration::min();

  Timeline() = default;

  bool isRunning() const { return stoppedAt_.load() == kRunning; }
  /// Has the earliest alarm looked at anew, and releases the lock.
  void announceChangeAndUnlock(Lock& lock);
  void keepTime();
  void ringDueAlarms(Lock& lock);

  std::atomic<Duration> stoppedAt_{kRunning};
  /// How far the clock is ahead of the system's, so that it restarts where it stood.
  std::atomic<Duration> lead_{Duration::zero()};

  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<Alarm, std::function<void()>> alarms_;
  std::uint64_t alarmsSet_ = 0;
  bool hasThread_ = false;
};

}  // namespace orvane
