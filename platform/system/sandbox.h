#pragma once

#include <string>

namespace orvane {

/// Consumes a sandbox extension. Linux grants nothing by token, so a token names a path, and this
/// checks that the process can read it. Returns 0 or the error number.
int consumeSandboxToken(const std::string& token);

}  // namespace orvane
