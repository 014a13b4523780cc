#include "platform/queue/clock.h"

#include "platform/queue/timeline.h"

namespace orvane {

std::chrono::nanoseconds monotonicTime() { return Timeline::shared().now(); }

std::uint64_t monotonicTicks() { return static_cast<std::uint64_t>(monotonicTime().count()); }

TimeBase timeBase() { return {.numerator = 1, .denominator = 1}; }

ManualClock::ManualClock() { Timeline::shared().stop(); }

ManualClock::~ManualClock() { Timeline::shared().restart(); }

void ManualClock::advance(std::chrono::nanoseconds duration) {
  Timeline::shared().advance(duration);
}

std::chrono::nanoseconds ManualClock::advanceToNextDeadline() {
  return Timeline::shared().advanceToNextAlarm();
}

}  // namespace orvane
