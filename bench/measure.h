#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvane::bench {

/// Every result is checked: a call that fails may well be fast.
inline void check(bool holds, const char* otherwise) {
  if (!holds) {
    throw std::runtime_error(otherwise);
  }
}

/// The two sides of a ratio, in one unit, and what more there is to say of them.
struct Figures {
  double measured;
  double reference;
  std::string note;
};

double median(std::vector<double> samples);

/// The mean time of `count` runs of `operation`, in nanoseconds.
template <class Operation>
double nanosecondsPerRun(std::size_t count, const Operation& operation) {
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t run = 0; run < count; ++run) {
    operation();
  }
  const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / static_cast<double>(count);
}

/// Takes one sample.
using Side = std::function<double()>;

/// Samples the sides in turn, so that whatever disturbs one disturbs the others, and gives the
/// median of each. One round before those that count warms them all up.
std::vector<double> compare(std::size_t rounds, std::span<const Side> sides);
Figures compare(std::size_t rounds, const Side& measured, const Side& reference);

}  // namespace orvane::bench
