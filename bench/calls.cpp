// The rows that exchange messages. Each compares a call with bare exchanges of the same bytes, in
// the same pattern, on a socket to the same stand-in.

#include <array>
#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "bench/rows.h"
#include "orvane/orvane.h"

namespace orvane::bench {
namespace {

/// Enough for a sample to span milliseconds, and so to hold its share of any periodic work.
constexpr std::size_t kCallsPerSample = 2'000;

/// Most clients call now and then, and meet caches that other work has cooled meanwhile. A spaced
/// call comes this long after the last has ended, and only the call is timed.
constexpr std::chrono::milliseconds kPause{1};
constexpr std::size_t kSpacedCallsPerSample = 100;

enum class Spacing : bool { kBackToBack, kSpaced };

std::size_t callsPerSample(Spacing spacing) {
  return spacing == Spacing::kSpaced ? kSpacedCallsPerSample : kCallsPerSample;
}

/// Nanoseconds for one call: the mean of calls back to back, or the median of spaced calls.
double sampleCalls(Spacing spacing, const std::function<void()>& call) {
  if (spacing == Spacing::kBackToBack) {
    return nanosecondsPerRun(kCallsPerSample, call);
  }
  std::vector<double> times(kSpacedCallsPerSample);
  for (double& time : times) {
    std::this_thread::sleep_for(kPause);
    time = nanosecondsPerRun(1, call);
  }
  return median(std::move(times));
}

/// Notes what the stand-in spends on each call of a sample, in processor time.
class StandInWork {
 public:
  StandInWork(const StandInProcess& standIn, std::size_t calls)
      : standIn_(standIn), calls_(calls) {}

  /// Takes the sample, and notes the stand-in's time in `samples`.
  double during(std::vector<double>& samples, const Side& sample) const {
    const double before = standIn_.processorTime();
    const double result = sample();
    samples.push_back((standIn_.processorTime() - before) / static_cast<double>(calls_));
    return result;
  }

 private:
  const StandInProcess& standIn_;
  const std::size_t calls_;
};

/// `measured` gives the nanoseconds for a call of the library, and `reference` those for each of
/// the exchanges that `order` makes. The same exchanges replayed, the library's own requests sent
/// as bytes to its stand-in's service, show the least that any call could take: the ratio that the
/// stand-in's work alone makes.
Figures compareToBare(const Setting& setting, BareOrder order, const Side& measured,
                      const std::function<double(BareExchanges&)>& reference) {
  const StandInWork work(setting.standIn, order.count);
  std::vector<double> measuredWork;
  std::vector<double> referenceWork;
  FrameSizes sizes{};
  ReplaySocket replaySocket;
  const std::array<Side, 3> sides{
      [&] { return work.during(measuredWork, measured); },
      [&] {
        BareExchanges bare(setting.standIn, order);
        sizes = bare.sizes();
        return work.during(referenceWork, [&] { return reference(bare); });
      },
      [&] {
        BareExchanges replayed(setting.standIn, order, replaySocket);
        return reference(replayed);
      },
  };
  const std::vector<double> medians = compare(setting.rounds, sides);
  return {
      .measured = medians[0],
      .reference = medians[1],
      .note = formatText(
          "requests of %u bytes and replies of %u; the stand-in takes %.0f ns a call, %.0f more "
          "than for a bare one; the library's request replayed as bytes takes %.0f ns, %.2f times "
          "a bare exchange",
          sizes.request, sizes.reply, median(measuredWork),
          median(measuredWork) - median(referenceWork), medians[2], medians[2] / medians[1]),
  };
}

Figures compareToRoundTrips(const Setting& setting, Exchange exchange, Spacing spacing,
                            const std::function<void()>& call) {
  return compareToBare(
      setting, {.exchange = exchange, .count = static_cast<std::uint32_t>(callsPerSample(spacing))},
      [&] { return sampleCalls(spacing, call); },
      [&](BareExchanges& bare) { return sampleCalls(spacing, [&] { bare.roundTrip(); }); });
}

Ref<ZVAsset> makeAsset() {
  return ZVAsset::initWithAttributes(catalogueEntry(kAssetType, kAssetId, attributesOf(0)));
}

Figures refreshState(const Setting& setting, Spacing spacing) {
  const Ref<ZVAsset> asset = makeAsset();
  return compareToRoundTrips(setting, Exchange::kRefreshState, spacing, [&] {
    check(asset->refreshState() && asset->state() == ZVDownloading, "refreshState failed");
  });
}

Figures lockContent(const Setting& setting, Spacing spacing) {
  const auto asset = ZVAutoAsset::initForClientName(
      kClientDomain, ZVAutoAssetSelector::initForAssetType(kAssetType, kAssetSpecifier));
  const Url expected = Url::fileUrl(contentFolder(), /*isDirectory=*/true);
  return compareToRoundTrips(setting, Exchange::kLock, spacing, [&] {
    Ref<ZVAutoAssetSelector> locked;
    Ref<Error> error;
    const auto folder = asset->lockContentSync(kLockReason, kWaitDefault, &locked, nullptr, &error);
    check(!error && folder == expected && locked && locked->assetVersion == kAssetVersion,
          "lockContentSync failed");
  });
}

/// Returns when the last completion has run.
void cancelManyTimes(const ZVAsset& asset) {
  struct {
    std::size_t completed = 0;
    std::size_t succeeded = 0;
    std::promise<void> done;
  } tally;
  const std::future<void> finished = tally.done.get_future();
  for (std::size_t call = 0; call < kCallsInFlight; ++call) {
    asset.cancelDownload([&tally](ZVCancelDownloadResult result) {
      tally.succeeded += result == ZVCancelSucceeded ? 1 : 0;
      if (++tally.completed == kCallsInFlight) {
        std::promise(std::move(tally.done)).set_value();
      }
    });
  }
  finished.wait();
  check(tally.succeeded == kCallsInFlight, "cancelDownload failed");
}

}  // namespace

Figures catalogueCall(const Setting& setting) {
  return refreshState(setting, Spacing::kBackToBack);
}

Figures catalogueCallSpaced(const Setting& setting) {
  return refreshState(setting, Spacing::kSpaced);
}

Figures autoAssetLock(const Setting& setting) { return lockContent(setting, Spacing::kBackToBack); }

Figures autoAssetLockSpaced(const Setting& setting) {
  return lockContent(setting, Spacing::kSpaced);
}

Figures asyncCall(const Setting& setting) {
  const Ref<ZVAsset> asset = makeAsset();
  const auto perCall = [](const std::function<void()>& run) {
    return nanosecondsPerRun(1, run) / kCallsInFlight;
  };
  return compareToBare(
      setting,
      {.exchange = Exchange::kCancelDownload,
       .isPipelined = true,
       .count = static_cast<std::uint32_t>(kCallsInFlight)},
      [&] { return perCall([&] { cancelManyTimes(*asset); }); },
      [&](BareExchanges& bare) { return perCall([&] { bare.pipeline(); }); });
}

}  // namespace orvane::bench
