#pragma once

#include <cstddef>
#include <filesystem>
#include <iterator>

namespace orvane::test {

inline std::ptrdiff_t countEntries(const char* folder) {
  return std::distance(std::filesystem::directory_iterator(folder), {});
}

/// Leaves out the one that the counting takes.
inline std::ptrdiff_t countDescriptors() { return countEntries("/proc/self/fd") - 1; }

inline std::ptrdiff_t countThreads() { return countEntries("/proc/self/task"); }

}  // namespace orvane::test
