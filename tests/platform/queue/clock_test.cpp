/*
 * Checks delayed queue items and timed group waits, partly in real time and partly under a
 * ManualClock that the test moves itself. Results come back through an Inbox or through a sync on
 * the same serial queue.
 */
#include "platform/queue/clock.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "orvane/platform/queue/queue.h"
#include "platform/queue/group.h"
#include "tests/support/inbox.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;
using Seconds = std::chrono::duration<double>;

TEST(Clock, AnEarlierDelayOvertakesThoseThatWait) {
  const auto queue = Queue::serial("delayed");
  const test::Inbox<std::chrono::nanoseconds> ran;
  // The longest possible delay stays pending in both rounds, so each 2 ms item has to be put ahead
  // of it.
  queue->after(std::chrono::nanoseconds::max(), [] { FAIL(); });
  for (int round = 0; round < 2; ++round) {
    const auto start = monotonicTime();
    queue->after(2ms, [ran] { ran.put(monotonicTime()); });
    EXPECT_GE(ran.take() - start, 2ms);
  }
}

TEST(Clock, ByHandDelaysFallDueExactlyAndInOrder) {
  ManualClock clock;
  const auto queue = Queue::serial("delayed");
  std::string order;
  const auto ranSoFar = [&] { return queue->sync([&] { return order; }); };
  queue->after(180s, [&] { order += 'c'; });
  queue->after(180s, [&] { order += 'd'; });
  queue->after(1s, [&] { order += 'b'; });
  queue->after(0s, [&] { order += 'a'; });
  EXPECT_EQ(ranSoFar(), "a");

  const auto start = monotonicTicks();
  clock.advance(180s - 1ns);
  // One nanosecond short of 180 s only b has joined a; the last nanosecond releases c and d
  // together, in the order they were added.
  EXPECT_EQ(ranSoFar(), "ab");
  EXPECT_EQ(clock.advanceToNextDeadline(), 1ns);
  EXPECT_EQ(ranSoFar(), "abcd");
  EXPECT_EQ((monotonicTicks() - start) * timeBase().numerator / timeBase().denominator,
            180'000'000'000U);
}

TEST(Clock, RunsOnFromWhereItWasLeft) {
  const test::Inbox<std::chrono::nanoseconds> ran;
  const auto start = monotonicTime();
  {
    ManualClock clock;
    Queue::serial("delayed")->after(1h + 1ms, [ran] { ran.put(monotonicTime()); });
    // The last millisecond has to pass in real time once the ManualClock is gone, and the hour
    // already advanced must still count.
    clock.advance(1h);
  }
  EXPECT_GE(ran.take() - start, 1h + 1ms);
}

TEST(Group, ATimeOutNotAboveZeroDoesNotWait) {
  const Group group;
  EXPECT_TRUE(group.wait(0s));
  group.enter();
  // NaN compares false with everything, so a plain check for timeout <= 0 would let it through.
  for (const double timeout : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_FALSE(group.wait(Seconds(timeout)));
  }
}

TEST(Group, WaitsForTheLastLeaveOrTheTimeOut) {
  ManualClock clock;
  const Group group;
  const test::Inbox<bool> outcomes;
  const auto waitFor = [&](Seconds timeout) {
    Queue::concurrent()->async([=] { outcomes.put(group.wait(timeout)); });
  };
  group.enter();
  group.enter();
  // 1e300 seconds is far more than a 64-bit count of nanoseconds holds, so a direct conversion
  // would overflow.
  waitFor(Seconds(1e300));
  waitFor(30s);
  group.leave();
  EXPECT_EQ(clock.advanceToNextDeadline(), 30s);
  EXPECT_FALSE(outcomes.take());

  waitFor(5s);
  // The count goes from 1 to 0, which releases the 1e300 s wait and the 5 s wait alike.
  group.leave();
  EXPECT_TRUE(outcomes.take());
  EXPECT_TRUE(outcomes.take());

  Queue::concurrent()->after(1min, [] {});
  EXPECT_EQ(clock.advanceToNextDeadline(), 1min) << "a finished wait left its time-out behind";
}

}  // namespace
}  // namespace orvane
