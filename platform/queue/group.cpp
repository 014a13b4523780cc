#include "platform/queue/group.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

#include "platform/queue/timeline.h"

namespace orvane {

struct Group::State {
  std::mutex mutex;
  std::condition_variable changed;
  std::int64_t count = 0;
  /// Lets a waiter see that the count was zero even if it has risen again.
  std::uint64_t timesEmptied = 0;
};

Group::Group() : state_(std::make_shared<State>()) {}

void Group::enter() const {
  const std::lock_guard lock(state_->mutex);
  ++state_->count;
}

void Group::leave() const {
  const std::lock_guard lock(state_->mutex);
  if (--state_->count == 0) {
    ++state_->timesEmptied;
    state_->changed.notify_all();
  }
}

bool Group::wait(std::chrono::duration<double> timeout) const {
  std::unique_lock lock(state_->mutex);
  if (const bool waits = state_->count > 0 && timeout.count() > 0; !waits) {
    return state_->count <= 0;
  }
  const std::uint64_t emptiedBefore = state_->timesEmptied;
  lock.unlock();

  const auto hasExpired = std::make_shared<bool>(false);
  std::optional<Timeline::Alarm> alarm;
  if (timeout < Timeline::Duration::max() / 2) {
    alarm = Timeline::shared().setAlarm(std::chrono::ceil<Timeline::Duration>(timeout),
                                        [state = state_, hasExpired] {
                                          const std::lock_guard expiryLock(state->mutex);
                                          *hasExpired = true;
                                          state->changed.notify_all();
                                        });
  }

  const auto wasEmptied = [&] { return state_->timesEmptied != emptiedBefore; };
  lock.lock();
  state_->changed.wait(lock, [&] { return wasEmptied() || *hasExpired; });
  const bool isDone = wasEmptied();
  lock.unlock();

  if (alarm) {
    Timeline::shared().cancel(*alarm);
  }
  return isDone;
}

}  // namespace orvane
