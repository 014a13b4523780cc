#pragma once

#include <chrono>
#include <memory>

namespace orvane {

/// Counts work under way, so that a thread can wait for it. Copies share one count, so work that
/// ends after the waiter has given up still has something to leave.
class Group {
 public:
  Group();

  void enter() const;
  void leave() const;

  /// Whether the count reached zero before `timeout` passed on the monotonic clock. A time-out that
  /// is not above zero does not wait, and one beyond the clock's range never ends.
  bool wait(std::chrono::duration<double> timeout) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace orvane
