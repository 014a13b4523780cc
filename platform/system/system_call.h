#pragma once

#include <cerrno>
#include <string>
#include <string_view>

#include "orvane/platform/object/error.h"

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

/// Whether `errorNumber` is 0. If not, `error` gets it as a failure of `what`.
inline bool succeeded(int errorNumber, std::string_view what, Ref<Error>* error) {
  if (errorNumber != 0 && error != nullptr) {
    *error = Error::fromErrno(errorNumber, what);
  }
  return errorNumber == 0;
}

/// 0 for the result of a system call that worked, else errno.
inline int errorOf(int result) { return result < 0 ? errno : 0; }

}  // namespace orvane
