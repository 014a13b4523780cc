#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "orvane/export.h"
#include "orvane/platform/object/format.h"

namespace orvane {

/// How much a log record matters.
enum class LogLevel : std::uint8_t { kDebug, kInfo, kError };

/// A handle on one category of the log. Safe on any thread.
///
/// With `ORVANE_LOG` set to "error", "info" or "debug", records from that level up go to standard
/// error. Otherwise error records go to syslog and the rest is off.
class ORVANE_EXPORT Log {
 public:
  Log(std::string subsystem, std::string category)
      : subsystem_(std::move(subsystem)), category_(std::move(category)) {}

  const std::string& subsystem() const { return subsystem_; }
  const std::string& category() const { return category_; }

  static bool isEnabled(LogLevel level);

  /// Writes one record, if its level is enabled. It leaves errno as it was.
  void write(LogLevel level, std::string_view text) const;

 private:
  std::string subsystem_;
  std::string category_;
};

}  // namespace orvane

/// Writes a record made by formatText(). For a disabled level no argument is evaluated.
#define ORVANE_LOG(log, level, ...)                          \
  do {                                                       \
    if (::orvane::Log::isEnabled(level)) {                   \
      (log).write(level, ::orvane::formatText(__VA_ARGS__)); \
    }                                                        \
  } while (false)

#define ORVANE_LOG_DEBUG(log, ...) ORVANE_LOG(log, ::orvane::LogLevel::kDebug, __VA_ARGS__)
#define ORVANE_LOG_INFO(log, ...) ORVANE_LOG(log, ::orvane::LogLevel::kInfo, __VA_ARGS__)
#define ORVANE_LOG_ERROR(log, ...) ORVANE_LOG(log, ::orvane::LogLevel::kError, __VA_ARGS__)
