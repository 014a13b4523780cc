#pragma once

#include <functional>
#include <string>

#include "orvane/platform/log/log.h"

namespace orvane {

struct LogRecord {
  std::string subsystem;
  std::string category;
  LogLevel level;
  std::string activity;
  std::string text;
};

using LogSink = std::function<void(const LogRecord&)>;

/// Sends the records from `threshold` up to `sink` in place of their usual destination. The sink is
/// called on the writing thread, and may still be running on one after it has been replaced.
void setLogSink(LogLevel threshold, LogSink sink);

/// Goes back to what `ORVANE_LOG` says.
void resetLogSink();

}  // namespace orvane
