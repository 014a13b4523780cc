/*
 * Reduces repeated timings to medians, taking the sides in turn within each round.
 */
#include "bench/measure.h"

#include <algorithm>
#include <array>
#include <utility>

namespace orvane::bench {

// Needs at least one sample. With five, both indices are 2; with four, they are 1 and 2, and their
// mean is returned.
double median(std::vector<double> samples) {
  std::ranges::sort(samples);
  return (samples[(samples.size() - 1) / 2] + samples[samples.size() / 2]) / 2;
}

std::vector<double> compare(std::size_t rounds, std::span<const Side> sides) {
  // These results are dropped, but anything else a side records as it runs also includes this
  // extra round.
  for (const Side& side : sides) {
    side();
  }
  std::vector<std::vector<double>> samples(sides.size());
  for (std::size_t round = 0; round < rounds; ++round) {
    for (std::size_t side = 0; side < sides.size(); ++side) {
      samples[side].push_back(sides[side]());
    }
  }
  std::vector<double> medians;
  medians.reserve(samples.size());
  for (std::vector<double>& sample : samples) {
    medians.push_back(median(std::move(sample)));
  }
  return medians;
}

Figures compare(std::size_t rounds, const Side& measured, const Side& reference) {
  const std::array sides{measured, reference};
  const std::vector<double> medians = compare(rounds, sides);
  return {.measured = medians[0], .reference = medians[1]};
}

}  // namespace orvane::bench
