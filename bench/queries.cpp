#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/rows.h"
#include "orvane/orvane.h"

namespace orvane::bench {
namespace {

/// The first small query after a large one pays for the tidying of the heap, which would flatter
/// the large one. So a sample is the median of several.
constexpr std::size_t kSmallQueriesPerSample = 9;

/// Until the results are there. Checking and releasing them is not timed.
double nanosecondsPerAsset(const Catalogue& catalogue) {
  const auto query = ZVAssetQuery::initWithType(catalogue.assetType);
  const double elapsed = nanosecondsPerRun(
      1, [&] { check(query->queryMetaDataSync() == ZVQuerySuccessful, "a query failed"); });

  const auto& results = query->results();
  check(results && results->size() == catalogue.size && query->assetIds() &&
            query->assetIds()->size() == catalogue.size &&
            results->back()->attributes() == attributesOf(catalogue.size - 1),
        "a query gave the wrong assets");
  return elapsed / static_cast<double>(catalogue.size);
}

/// A figure of /proc/self/status.
double statusBytes(std::string_view label) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(label)) {
      return 1024 * std::stod(line.substr(label.size()));
    }
  }
  throw std::runtime_error("the system does not tell a process its size");
}

/// The high-water mark of resident memory, less what was resident before. A new process has no
/// freed memory to reuse, and is also charged for its connection and the library's code.
double peakAddedInNewProcess() {
  std::array<int, 2> ends{};
  check(pipe(ends.data()) == 0, "no pipe");
  double added = 0;
  const pid_t child = fork();
  if (child == 0) {
    const double before = statusBytes("VmRSS:");
    nanosecondsPerAsset(kLargeCatalogue);
    added = statusBytes("VmHWM:") - before;
    std::_Exit(write(ends[1], &added, sizeof added) == sizeof added ? EXIT_SUCCESS : EXIT_FAILURE);
  }
  close(ends[1]);
  const bool hasFigure = read(ends[0], &added, sizeof added) == sizeof added;
  close(ends[0]);
  check(hasFigure && waitpid(child, nullptr, 0) == child, "the query's process failed");
  return added;
}

}  // namespace

Figures queryGrowth(const Setting& setting) {
  const auto large = [] { return nanosecondsPerAsset(kLargeCatalogue); };
  const auto small = [] {
    std::vector<double> times(kSmallQueriesPerSample);
    for (double& time : times) {
      time = nanosecondsPerAsset(kSmallCatalogue);
    }
    return median(std::move(times));
  };
  return compare(setting.rounds, large, small);
}

Figures queryMemory(const Setting& setting) {
  return compare(setting.rounds, peakAddedInNewProcess,
                 [&] { return static_cast<double>(setting.standIn.replySizes().largeQuery); });
}

}  // namespace orvane::bench
