// orvane-soak <seconds> <seed>: uses every client from many threads, beneath ORVANE_ROOT, against
// a stand-in that misbehaves and is killed again and again. It stops at its first finding.
//
// The seed fixes every choice of errand and fault, though not how the threads interleave.

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "orvane/platform/object/format.h"
#include "platform/log/sink.h"
#include "platform/system/child_process.h"
#include "platform/system/files.h"
#include "tests/soak/errands.h"
#include "tests/soak/heap.h"
#include "tests/support/census.h"

namespace orvane::soak {
namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;

constexpr std::array kErrands{
    queryCatalogue, useCatalogueAsset, askAssetStatus, lockAsset,         askSetStatus,
    lockSet,        askControl,        usePushChannel, takeShortTermLock, takeRapidLock,
};

constexpr std::size_t kMostOpenCallsPerWorker = 8;
/// A stand-in's life is measured in requests, so that a slow build sees the same mix.
constexpr std::size_t kMostRequestsPerLife = 2000;
constexpr std::size_t kLivesPerRound = 4;
constexpr auto kPatience = 20s;

/// Room for what depends on the peak of the load: idle threads, and the queues' spare capacity.
constexpr std::int64_t kHeapSlack = 32 << 10;
/// Below this, the checks on results would have had too little to look at.
constexpr double kLeastShareOfSuccesses = 0.4;

template <class... Arguments>
void print(Format<sizeof...(Arguments)> format, const Arguments&... arguments) {
  std::puts(formatText(format, arguments...).c_str());
  std::fflush(stdout);
}

void discardLogFrom(LogLevel level) {
  setLogSink(level, [](const LogRecord&) {});
}

struct Footprint {
  std::ptrdiff_t descriptors = test::countDescriptors();
  std::int64_t heap = heapBytes();

  bool operator==(const Footprint&) const = default;
};

/// The footprint once the library's threads have come to rest.
Footprint settledFootprint() {
  for (Footprint before;;) {
    std::this_thread::sleep_for(250ms);
    if (const Footprint after; std::exchange(before, after) == after) {
      return after;
    }
  }
}

class Soak {
 public:
  explicit Soak(std::uint64_t seed) : dice_(seed) {
    for (std::size_t index = 0; index < kWorkerCount; ++index) {
      workers_[index].index = index;
      workers_[index].dice = Dice(dice_.next());
    }
  }

  /// A kill answers every request, and so would free one that is stuck. Each round therefore ends
  /// by leaving the stand-in as it is, alive or dead, until all calls have ended by themselves.
  void runRound() {
    std::vector<std::jthread> threads;
    threads.reserve(kWorkerCount);
    for (Worker& worker : workers_) {
      threads.emplace_back([&](const std::stop_token& stop) { work(worker, stop); });
    }
    for (std::size_t life = 0; life < kLivesPerRound; ++life) {
      killStandIn();
      startStandIn();
      const std::uint64_t end = requests().calls + dice_.below(kMostRequestsPerLife);
      while (requests().calls < end) {
        std::this_thread::sleep_for(1ms);
      }
    }
    if (dice_.oneIn(4)) {
      killStandIn();
    }
    std::ranges::for_each(threads, &std::jthread::request_stop);
    threads.clear();
    killStandIn();
    expectNoFileLocked();
  }

  void watch(const std::stop_token& stop) const {
    for (; !stop.stop_requested(); std::this_thread::sleep_for(100ms)) {
      if (!callsOlderThan(kPatience).empty()) {
        fail(formatText("calls hang after %d kills, with the stand-in %s:%@", killCount.load(),
                        isServing_ ? "alive" : "dead", callsOlderThan(kPatience / 2)));
      }
    }
  }

  Tallies tallies() const {
    Tallies sum;
    for (const Worker& worker : workers_) {
      worker.ledger.addTo(sum);
    }
    return sum;
  }

  Tally requests() const {
    Tally sum;
    const Tallies all = tallies();
    for (std::size_t client = 0; sendsRequests(static_cast<Client>(client)); ++client) {
      sum.calls += all[client].calls;
      sum.successes += all[client].successes;
    }
    return sum;
  }

 private:
  void work(Worker& worker, const std::stop_token& stop) const {
    while (!stop.stop_requested()) {
      kErrands[worker.dice.below(kErrands.size())](worker);
      worker.ledger.awaitAtMost(kMostOpenCallsPerWorker);
      // Calls fail fast without a service, and at full speed would swamp the figures.
      for (int nap = 0; nap < 20 && !isServing_.load(std::memory_order_relaxed); ++nap) {
        std::this_thread::sleep_for(1ms);
      }
    }
    worker.ledger.awaitAtMost(0);
  }

  void startStandIn() {
    Ref<Error> error;
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    standIn_ = ChildProcess::start({.program = folder / "orvane-faulty-standin",
                                    .arguments = {std::to_string(dice_.next())},
                                    .input = ChildProcess::Stream::kPipe,
                                    .output = ChildProcess::Stream::kPipe},
                                   &error);
    if (!standIn_ || !standIn_->readOutput(&error)) {
      fail(formatText("cannot start the stand-in: %@", error));
    }
    isServing_ = true;
  }

  void killStandIn() {
    if (!standIn_) {
      return;
    }
    standIn_->stop();
    isServing_ = false;
    if (const int status = standIn_->wait(); status != 128 + SIGKILL) {
      fail(formatText("the stand-in ended by itself, with status %d", status));
    }
    standIn_.reset();
    ++killCount;
  }

  std::string callsOlderThan(std::chrono::seconds age) const {
    std::string lines;
    for (const Worker& worker : workers_) {
      lines += worker.ledger.describeOlderThan(age);
    }
    return lines;
  }

  Dice dice_;
  std::array<Worker, kWorkerCount> workers_;
  std::unique_ptr<ChildProcess> standIn_;
  std::atomic<bool> isServing_ = false;
};

double shareOfSuccesses(const Tally& tally) {
  return static_cast<double>(tally.successes) / static_cast<double>(tally.calls);
}

void printFigures(const Soak& soak) {
  const auto printTally = [](const char* name, const Tally& tally) {
    print("%10d %s, %.1f%% successful", tally.calls, name, 100 * shareOfSuccesses(tally));
  };
  printTally("requests to the service", soak.requests());
  const Tallies tallies = soak.tallies();
  for (std::size_t client = 0; client < tallies.size(); ++client) {
    printTally(formatText("%s calls", kClientNames[client]).c_str(), tallies[client]);
  }
  print("%10d kills", killCount.load());
  const Data journal = readFile(faultJournalPath()).value_or(Data());
  for (std::size_t fault = 0; fault < kFaultNames.size(); ++fault) {
    print("%10d %s", std::ranges::count(journal.bytes(), fault), kFaultNames[fault]);
  }
}

void run(std::chrono::seconds duration, std::uint64_t seed) {
  print("Soaking for %d s with %d threads and seed %@.", duration.count(), kWorkerCount,
        std::to_string(seed));
  publishLockFiles();
  Soak soak(seed);
  const std::jthread watchdog([&](const std::stop_token& stop) { soak.watch(stop); });

  // The first round makes what the library keeps for good, and has every log record written.
  discardLogFrom(LogLevel::kDebug);
  soak.runRound();
  discardLogFrom(LogLevel::kError);
  const Footprint before = settledFootprint();

  for (const auto end = steady_clock::now() + duration; steady_clock::now() < end;) {
    soak.runRound();
  }
  const Footprint after = settledFootprint();

  printFigures(soak);
  print("%10d descriptors, from %d", after.descriptors, before.descriptors);
  print("%10d bytes of heap, from %d", after.heap, before.heap);
  if (after.descriptors != before.descriptors || after.heap > before.heap + kHeapSlack) {
    fail("descriptors or memory have not returned to where they began");
  }
  if (!std::ranges::all_of(soak.tallies(), [](const Tally& tally) {
        return shareOfSuccesses(tally) >= kLeastShareOfSuccesses;
      })) {
    fail("too few calls of a client have succeeded");
  }
  print("The soak passed.");
}

}  // namespace
}  // namespace orvane::soak

int main(int argc, char** argv) {
  if (argc != 3 || !orvane::hasRootOverride()) {
    std::fputs("usage: ORVANE_ROOT=<empty folder> orvane-soak <seconds> <seed>\n", stderr);
    return EXIT_FAILURE;
  }
  orvane::soak::run(std::chrono::seconds(std::strtoll(argv[1], nullptr, 10)),
                    std::strtoull(argv[2], nullptr, 10));
}
