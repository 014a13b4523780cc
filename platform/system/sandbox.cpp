#include "platform/system/sandbox.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/system/system_call.h"

namespace orvane {

int consumeSandboxToken(const std::string& token) {
  return errorOf(faccessat(AT_FDCWD, kernelPath(token), R_OK, AT_EACCESS));
}

}  // namespace orvane
