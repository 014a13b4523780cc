#pragma once

#include <functional>

namespace orvane {

/// Starts a detached thread of the library, with every signal blocked so that none of the host's
/// handlers runs on it. `name` is a literal of at most 15 characters. False when the system has no
/// thread to give.
bool startThread(const char* name, std::function<void()> body);

}  // namespace orvane
