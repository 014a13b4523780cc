#include "platform/log/activity.h"

namespace orvane {
namespace {

constinit thread_local const LogActivity* innermost = nullptr;

}  // namespace

LogActivity::LogActivity(std::string_view name) : name_(name), parent_(innermost) {
  innermost = this;
}

LogActivity::~LogActivity() { innermost = parent_; }

std::string LogActivity::current() {
  std::string names;
  for (const LogActivity* activity = innermost; activity != nullptr; activity = activity->parent_) {
    if (!activity->name_.empty()) {
      names.insert(0, names.empty() ? "" : " > ");
      names.insert(0, activity->name_);
    }
  }
  return names;
}

}  // namespace orvane
