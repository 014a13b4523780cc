#pragma once

#include <chrono>
#include <cstdint>

namespace orvane {

/// The monotonic clock, on which delays and time-outs are measured.
std::chrono::nanoseconds monotonicTime();

/// The same clock as a tick counter.
std::uint64_t monotonicTicks();

/// One tick lasts `numerator / denominator` nanoseconds.
struct TimeBase {
  std::uint32_t numerator;
  std::uint32_t denominator;
};
TimeBase timeBase();

/// While one exists, the monotonic clock stands still unless it is advanced, so that a test passes
/// minutes in no time. There is at most one at a time.
class ManualClock {
 public:
  ManualClock();
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;
  ~ManualClock();

  /// Moves the clock on. What falls due has been handed to its queue when this returns.
  void advance(std::chrono::nanoseconds duration);

  /// Waits until a delay or a time-out is pending, advances to the earliest, and returns how far.
  std::chrono::nanoseconds advanceToNextDeadline();
};

}  // namespace orvane
