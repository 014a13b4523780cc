#include "platform/system/sandbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system/system_call.h"

namespace orvane {

int consumeSandboxToken(const std::string& token) {
  return faccessat(AT_FDCWD, kernelPath(token), R_OK, AT_EACCESS) == 0 ? 0 : errno;
}

}  // namespace orvane
