#pragma once

#include <cstdint>
#include <string>

namespace orvane {

/// The program's name without its folders, as valid UTF-8.
const std::string& processName();

/// Asked of the system once: every request carries it.
std::int64_t processIdentifier();

/// Whether the library was built with `ORVANE_INTERNAL_BUILD`.
bool isInternalBuild();

/// The folder that holds the loaded library, or the program when it is linked in.
std::string libraryFolder();

}  // namespace orvane
