#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "platform/log/sink.h"

namespace orvane::test {

/// Collects the library's log records, of every level, for as long as it exists.
class LogCapture {
 public:
  LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture();

  std::vector<LogRecord> records() const;

  /// Whether a record so far holds `text`. A failure lists all records.
  testing::AssertionResult contains(std::string_view text) const;

  /// Waits for the first record that holds `text`. Throws, which fails the test, when none comes.
  LogRecord await(std::string_view text) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace orvane::test
