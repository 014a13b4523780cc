#include "bench/measure.h"

#include <algorithm>
#include <utility>

namespace orvane::bench {

double median(std::vector<double> samples) {
  std::ranges::sort(samples);
  return (samples[(samples.size() - 1) / 2] + samples[samples.size() / 2]) / 2;
}

Figures compare(std::size_t rounds, const Side& measured, const Side& reference) {
  measured();
  reference();

  std::vector<double> measuredSamples;
  std::vector<double> referenceSamples;
  for (std::size_t round = 0; round < rounds; ++round) {
    measuredSamples.push_back(measured());
    referenceSamples.push_back(reference());
  }
  return {.measured = median(std::move(measuredSamples)),
          .reference = median(std::move(referenceSamples))};
}

}  // namespace orvane::bench
