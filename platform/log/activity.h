#pragma once

#include <string>
#include <string_view>

namespace orvane {

/// Names what the calling thread is doing for as long as it exists. Records written meanwhile carry
/// the name. Activities nest; one with an empty name adds nothing.
class LogActivity {
 public:
  /// `name` must outlive the activity.
  explicit LogActivity(std::string_view name);
  LogActivity(const LogActivity&) = delete;
  LogActivity& operator=(const LogActivity&) = delete;
  ~LogActivity();

  /// The calling thread's activities from the outermost inwards, joined by " > ". Work handed to
  /// another thread can enter it there as one activity.
  static std::string current();

 private:
  std::string_view name_;
  const LogActivity* parent_;
};

}  // namespace orvane
