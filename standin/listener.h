#pragma once

#include <functional>
#include <string_view>
#include <thread>

#include "platform/system/descriptor.h"

namespace orvane::standin {

/// A socket that listens at a service's address, in place of any that was left there. Throws
/// std::runtime_error on failure.
Descriptor listenAs(std::string_view serviceName, int backlog);

/// Accepts a service's clients on a thread of its own for as long as it exists. The socket's file
/// stays behind, as that of a daemon that has died does.
class Listener {
 public:
  Listener(std::string_view serviceName, std::function<void(Descriptor client)> serve);
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  ~Listener();

 private:
  Descriptor socket_;
  std::thread thread_;
};

}  // namespace orvane::standin
