#pragma once

#include <functional>

namespace orvane {

/// Starts a detached thread of the library. It blocks every signal but those that report its own
/// faults, so that the host's signals go to the host's threads. `name` is a literal of at most 15
/// characters. False when the system has no thread to give.
bool startThread(const char* name, std::function<void()> body);

/// The same for a thread without which accepted work would never run: while the system has none to
/// give, the caller waits and asks again.
void startVitalThread(const char* name, const std::function<void()>& body);

}  // namespace orvane
