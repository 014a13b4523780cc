#include "tests/support/log_capture.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>

namespace orvane::test {

struct LogCapture::State {
  std::mutex mutex;
  std::condition_variable grown;
  std::vector<LogRecord> records;

  const LogRecord* find(std::string_view text) const {
    const auto found = std::ranges::find_if(records, [text](const LogRecord& record) {
      return record.text.find(text) != std::string::npos;
    });
    return found != records.end() ? &*found : nullptr;
  }
};

LogCapture::LogCapture() : state_(std::make_shared<State>()) {
  setLogSink(LogLevel::kDebug, [state = state_](const LogRecord& record) {
    const std::lock_guard lock(state->mutex);
    state->records.push_back(record);
    state->grown.notify_all();
  });
}

LogCapture::~LogCapture() { resetLogSink(); }

std::vector<LogRecord> LogCapture::records() const {
  const std::lock_guard lock(state_->mutex);
  return state_->records;
}

testing::AssertionResult LogCapture::contains(std::string_view text) const {
  const std::lock_guard lock(state_->mutex);
  if (const LogRecord* record = state_->find(text)) {
    return testing::AssertionSuccess() << "logged: " << record->text;
  }
  auto failure = testing::AssertionFailure() << "no record holds \"" << text << "\" among:";
  for (const LogRecord& record : state_->records) {
    failure << "\n  " << record.text;
  }
  return failure;
}

LogRecord LogCapture::await(std::string_view text) const {
  std::unique_lock lock(state_->mutex);
  if (!state_->grown.wait_for(lock, std::chrono::seconds(30),
                              [&] { return state_->find(text) != nullptr; })) {
    throw std::runtime_error("never logged: " + std::string(text));
  }
  return *state_->find(text);
}

}  // namespace orvane::test
