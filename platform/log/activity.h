#pragma once

#include <string>
#include <string_view>

namespace orvane {

/// Names what the calling thread is doing for as long as it exists. Records written meanwhile carry
/// the name. Activities nest.
class LogActivity {
 public:
  /// `name` must outlive the activity.
  explicit LogActivity(std::string_view name);
  LogActivity(const LogActivity&) = delete;
  LogActivity& operator=(const LogActivity&) = delete;
  ~LogActivity();

  /// The calling thread's activities from the outermost inwards, joined by " > ".
  static std::string current();

 private:
  std::string_view name_;
  const LogActivity* parent_;
};

}  // namespace orvane
