#include "platform/queue/timeline.h"

#include <algorithm>

#include "platform/queue/thread.h"

namespace orvane {
namespace {

using Duration = Timeline::Duration;

/// Keeps the deadline that a condition variable computes from overflowing.
constexpr Duration kLongestWait = std::chrono::years(1);

Duration systemTime() { return std::chrono::steady_clock::now().time_since_epoch(); }

Duration saturatingSum(Duration time, Duration delay) {
  return time + std::clamp(delay, Duration::zero(), Duration::max() - time);
}

}  // namespace

Timeline& Timeline::shared() {
  static auto& timeline = *new Timeline;
  return timeline;
}

Duration Timeline::now() const {
  const Duration stoppedAt = stoppedAt_;
  return stoppedAt != kRunning ? stoppedAt : systemTime() + lead_.load();
}

Timeline::Alarm Timeline::setAlarm(Duration delay, std::function<void()> ring) {
  Lock lock(mutex_);
  const Alarm alarm{saturatingSum(now(), delay), ++alarmsSet_};
  alarms_.emplace(alarm, std::move(ring));
  if (alarms_.begin()->first == alarm) {
    announceChangeAndUnlock(lock);
  }
  return alarm;
}

void Timeline::cancel(const Alarm& alarm) {
  Lock lock(mutex_);
  const auto cancelled = alarms_.extract(alarm);
  announceChangeAndUnlock(lock);
}

void Timeline::stop() {
  const Lock lock(mutex_);
  stoppedAt_ = now();
}

void Timeline::restart() {
  Lock lock(mutex_);
  lead_ = now() - systemTime();
  stoppedAt_ = kRunning;
  announceChangeAndUnlock(lock);
}

void Timeline::advance(Duration duration) {
  Lock lock(mutex_);
  stoppedAt_ = saturatingSum(now(), duration);
  ringDueAlarms(lock);
}

Duration Timeline::advanceToNextAlarm() {
  Lock lock(mutex_);
  changed_.wait(lock, [this] { return !alarms_.empty(); });
  const Duration distance = std::max(alarms_.begin()->first.first - now(), Duration::zero());
  stoppedAt_ = now() + distance;
  ringDueAlarms(lock);
  return distance;
}

void Timeline::announceChangeAndUnlock(Lock& lock) {
  const bool needsThread = isRunning() && !alarms_.empty() && !std::exchange(hasThread_, true);
  lock.unlock();
  if (needsThread) {
    startVitalThread("orvane.timer", [this] { keepTime(); });
  }
  changed_.notify_all();
}

void Timeline::keepTime() {
  Lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return isRunning() && !alarms_.empty(); });
    const Duration remaining = alarms_.begin()->first.first - now();
    if (remaining > Duration::zero()) {
      changed_.wait_for(lock, std::min(remaining, kLongestWait));
    } else {
      ringDueAlarms(lock);
    }
  }
}

void Timeline::ringDueAlarms(Lock& lock) {
  const Duration time = now();
  while (!alarms_.empty() && alarms_.begin()->first.first <= time) {
    auto due = alarms_.extract(alarms_.begin());
    lock.unlock();
    due.mapped()();
    due = {};
    lock.lock();
  }
}

}  // namespace orvane
