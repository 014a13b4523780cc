#include "orvane/platform/log/log.h"

#include <syslog.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "platform/log/activity.h"
#include "platform/log/sink.h"
#include "platform/object/text.h"

namespace orvane {
namespace {

/// In the order of LogLevel.
constexpr std::array<std::string_view, 3> kLevelNames{"debug", "info", "error"};

constexpr int kUndecided = -1;

/// The lowest enabled level. It changes only under the mutex of Destination.
constinit std::atomic<int> lowestLevel = kUndecided;

std::string lineOf(const LogRecord& record) {
  return formatText("[%s:%s] %s: %s%s%s", record.subsystem, record.category,
                    kLevelNames[static_cast<std::size_t>(record.level)], record.activity,
                    record.activity.empty() ? "" : ": ", record.text);
}

/// One write for the whole record, so that those of different threads do not mix.
void writeToStandardError(const LogRecord& record) {
  const std::string line = lineOf(record) + '\n';
  for (std::string_view rest = line; !rest.empty();) {
    const ssize_t written = ::write(STDERR_FILENO, rest.data(), rest.size());
    if (written > 0) {
      rest.remove_prefix(static_cast<std::size_t>(written));
    } else if (written == 0 || errno != EINTR) {
      return;
    }
  }
}

/// Identity and facility are left to the program.
void writeToSyslog(const LogRecord& record) {
  syslog(LOG_ERR, "%s", escapingControlCharacters(lineOf(record)).c_str());
}

/// Where records go.
class Destination {
 public:
  static Destination& shared() {
    static auto& destination = *new Destination;
    return destination;
  }

  Ref<const LogSink> sink() const {
    const std::lock_guard lock(mutex_);
    return sink_;
  }

  void set(LogLevel threshold, LogSink sink) {
    auto other = std::make_shared<const LogSink>(std::move(sink));
    const std::lock_guard lock(mutex_);
    sink_.swap(other);
    lowestLevel.store(static_cast<int>(threshold), std::memory_order_relaxed);
  }

  void followEnvironment() {
    const char* setting = secure_getenv("ORVANE_LOG");
    const auto name = std::ranges::find(kLevelNames, setting != nullptr ? setting : "");
    if (name != kLevelNames.end()) {
      set(static_cast<LogLevel>(name - kLevelNames.begin()), writeToStandardError);
    } else {
      set(LogLevel::kError, writeToSyslog);
    }
  }

 private:
  Destination() { followEnvironment(); }

  mutable std::mutex mutex_;
  Ref<const LogSink> sink_;
};

}  // namespace

bool Log::isEnabled(LogLevel level) {
  int lowest = lowestLevel.load(std::memory_order_relaxed);
  if (lowest == kUndecided) [[unlikely]] {
    Destination::shared();
    lowest = lowestLevel.load(std::memory_order_relaxed);
  }
  return static_cast<int>(level) >= lowest;
}

void Log::write(LogLevel level, std::string_view text) const {
  const int savedErrno = errno;
  if (isEnabled(level)) {
    if (const auto sink = Destination::shared().sink(); *sink) {
      (*sink)({subsystem_, category_, level, LogActivity::current(), std::string(text)});
    }
  }
  errno = savedErrno;
}

void setLogSink(LogLevel threshold, LogSink sink) {
  Destination::shared().set(threshold, std::move(sink));
}

void resetLogSink() { Destination::shared().followEnvironment(); }

}  // namespace orvane
