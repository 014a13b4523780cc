#pragma once

#include <mutex>
#include <optional>
#include <set>

#include "standin/remote_call.h"

namespace orvane::standin {

/// Keeps the subscriptions to push channels, for all clients alike, and hands a triggered
/// notification back to the client that triggered it. It has no jobs. Safe on any thread.
class PushScript {
 public:
  static constexpr const char* kServiceName = "com.torvex.orvaned.push-notifications";

  PushScript();

  void operator()(const Request& request);

 private:
  /// What the call's completion receives; none for a method that is not served.
  std::optional<RemoteArguments> changeOrListChannels(const RemoteCall& call);

  const RemoteInterface interface_;
  std::mutex mutex_;
  std::set<Value> channels_;
};

}  // namespace orvane::standin
