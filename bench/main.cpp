// orvane-bench: measures the library against the least that its work could cost. Run it through
// scripts/bench, which explains the arguments.
//
// Both sides of a ratio run in the same two processes, on the same processors. By default that is
// one processor for all the threads of both. Then every instruction of the library and of the
// stand-in shows in full, and runs agree. On two, waking the other processor takes most of a round
// trip, varies with its sleep state, and hides the library's share.

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "bench/rows.h"

namespace orvane::bench {
namespace {

struct Row {
  const char* name;
  const char* target;
  Figures (*measure)(const Setting&);
  std::size_t rounds;
  const char* unit;
  const char* reference;
};

constexpr const char* kBare = "the same bytes on a bare socket";

constexpr Row kRows[] = {
    {"catalogue-call", "1.15", catalogueCall, 101, "ns a call", kBare},
    {"catalogue-call-spaced", "1.35", catalogueCallSpaced, 31, "ns a call", kBare},
    {"auto-asset-lock", "1.8", autoAssetLock, 101, "ns a call", kBare},
    {"auto-asset-lock-spaced", "2.2", autoAssetLockSpaced, 31, "ns a call", kBare},
    {"async-call", "20", asyncCall, 101, "ns a call", kBare},
    {"query-growth", "1.3", queryGrowth, 21, "ns an asset", "the small query"},
    {"query-memory", "4", queryMemory, 3, "bytes", "the reply"},
    {"asset-id", "2.0", assetId, 201, "ns", "the digests alone"},
    {"rapid-lock", "2.5", rapidLock, 201, "ns", "open, flock and close"},
};

struct Options {
  bool isQuick = false;
  bool runsApart = false;
  std::vector<const Row*> rows;
};

Options parseOptions(std::span<char*> arguments) {
  Options options;
  for (const std::string_view argument : arguments) {
    if (argument == "--quick") {
      options.isQuick = true;
    } else if (argument == "--apart") {
      options.runsApart = true;
    } else {
      options.rows.push_back(std::ranges::find(kRows, argument, &Row::name));
      check(options.rows.back() != std::end(kRows), "usage: [--quick] [--apart] [<row>...]");
    }
  }
  if (options.rows.empty()) {
    for (const Row& row : kRows) {
      options.rows.push_back(&row);
    }
  }
  return options;
}

/// The last first, since the first tend to take the interrupts.
std::vector<int> allowedProcessors() {
  cpu_set_t allowed{};
  sched_getaffinity(0, sizeof allowed, &allowed);
  std::vector<int> processors;
  for (int processor = CPU_SETSIZE - 1; processor >= 0; --processor) {
    if (CPU_ISSET(processor, &allowed)) {
      processors.push_back(processor);
    }
  }
  return processors;
}

void run(Options options) {
  check(std::getenv("ORVANE_ROOT") != nullptr, "set ORVANE_ROOT to a folder that it may fill");
  const std::vector<int> processors = allowedProcessors();
  check(processors.size() > (options.runsApart ? 1 : 0), "too few processors");
  const int standInProcessor = processors[options.runsApart ? 1 : 0];
  runOnProcessor(processors[0]);
  const StandInProcess standIn(standInProcessor);

  double load = 0;
  getloadavg(&load, 1);
  std::printf("Client on processor %d, stand-in on processor %d; load average %.2f.\n",
              processors[0], standInProcessor, load);
  std::puts(options.isQuick ? "One sample a side: the figures mean little." : "Medians:");

  // Keyed by their place in the table, which is the order of the last lines.
  std::map<const Row*, double> ratios;
  std::ranges::stable_partition(options.rows,
                                [](const Row* row) { return row->measure == queryMemory; });
  for (const Row* row : options.rows) {
    std::fflush(stdout);
    const Figures figures = row->measure({standIn, options.isQuick ? 1 : row->rounds});
    std::printf("  %s: %.0f %s, against %.0f for %s\n", row->name, figures.measured, row->unit,
                figures.reference, row->reference);
    if (!figures.note.empty()) {
      std::printf("    %s\n", figures.note.c_str());
    }
    ratios[row] = figures.measured / figures.reference;
  }

  std::puts("");
  for (const auto& [row, ratio] : ratios) {
    std::printf("%s %.2f %s\n", row->name, ratio, row->target);
  }
}

}  // namespace
}  // namespace orvane::bench

int main(int count, char** arguments) try {
  orvane::bench::run(orvane::bench::parseOptions({arguments + 1, arguments + count}));
  return EXIT_SUCCESS;
} catch (const std::exception& failure) {
  std::fprintf(stderr, "orvane-bench: %s\n", failure.what());
  return EXIT_FAILURE;
}
