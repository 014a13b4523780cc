#pragma once

#include <cerrno>
#include <string>

namespace orvane {

/// Repeats a system call for as long as a signal interrupts it.
template <class Call>
auto retryInterrupted(Call call) {
  auto result = call();
  while (result < 0 && errno == EINTR) {
    result = call();
  }
  return result;
}

/// `path` as the kernel takes it. One that holds a NUL would be cut short and name another file,
/// so it becomes the empty path, which names none.
inline const char* kernelPath(const std::string& path) {
  return path.find('\0') == std::string::npos ? path.c_str() : "";
}

}  // namespace orvane
