/*
 * Checks the table of unanswered requests: a request goes in under its serial, leaves with its
 * handler when taken, and cannot be taken a second time. The handlers append to one vector,
 * `called`, where a test reads which requests were answered and in what order. That vector
 * outlives a test, so each test clears it first.
 */
#include "platform/ipc/in_flight.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace orvane {
namespace {

/// Each request's handler records its serial, so that what is taken shows whose it was.
std::vector<std::uint64_t> called;

InFlight::Request request(std::uint64_t serial) {
  return {.serial = serial, .handler = [serial](const Incoming&) { called.push_back(serial); }};
}

TEST(InFlight, AnswersInAnyOrderFindTheirOwnRequestOnce) {
  called.clear();
  InFlight inFlight;
  // Serial 4 goes in before 3, so lookup may not depend on serials arriving in rising order.
  for (const std::uint64_t serial : {1, 2, 4, 3, 5, 6}) {
    inFlight.add(request(serial));
  }
  EXPECT_EQ(inFlight.size(), 6);
  // The second 3, the second 1 and the unknown 7 yield nothing, which leaves 4, 5 and 6.
  for (const std::uint64_t serial : {3, 1, 3, 7, 2, 1}) {
    if (auto taken = inFlight.take(serial)) {
      taken->handler({});
    }
  }
  EXPECT_EQ(called, (std::vector<std::uint64_t>{3, 1, 2}));
  EXPECT_FALSE(inFlight.contains(3));
  EXPECT_TRUE(inFlight.contains(4));
  EXPECT_EQ(inFlight.size(), 3);

  called.clear();
  inFlight.takeAll([](InFlight::Request taken) { taken.handler({}); });
  EXPECT_EQ(called, (std::vector<std::uint64_t>{4, 5, 6}));
  EXPECT_TRUE(inFlight.empty());
  EXPECT_FALSE(inFlight.take(5));
}

TEST(InFlight, AStreamThatNeverEmptiesKeepsEachRequestUntilItsAnswer) {
  called.clear();
  InFlight inFlight;
  // Request 0 stays unanswered throughout. Each even serial answers itself and then the one before
  // it, so the table never holds more than three requests while 1000 pass behind the oldest.
  inFlight.add(request(0));
  std::vector<std::uint64_t> expected;
  for (std::uint64_t serial = 1; serial <= 1000; ++serial) {
    inFlight.add(request(serial));
    if (serial % 2 == 0) {
      for (const std::uint64_t answered : {serial, serial - 1}) {
        inFlight.take(answered)->handler({});
        expected.push_back(answered);
      }
    }
  }
  EXPECT_EQ(called, expected);
  EXPECT_EQ(inFlight.size(), 1);
  EXPECT_TRUE(inFlight.contains(0));
}

}  // namespace
}  // namespace orvane
