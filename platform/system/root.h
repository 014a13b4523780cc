#pragma once

#include <string>
#include <string_view>

namespace orvane {

/// Whether `ORVANE_ROOT` is set and not empty. A program with raised privileges ignores it.
bool hasRootOverride();

/// Where a fixed absolute path lies for this process: behind `ORVANE_ROOT`, or else where it says.
std::string rootedPath(std::string_view fixedPath);

}  // namespace orvane
