#include <future>

#include "bench/rows.h"
#include "orvane/orvane.h"

namespace orvane::bench {
namespace {

/// Enough for a sample to span milliseconds, and so to hold its share of any periodic work.
constexpr std::size_t kCallsPerSample = 2'000;

Figures compareToBareSocket(const Setting& setting, const Side& measured) {
  return compare(setting.rounds, measured, [&] {
    return nanosecondsPerRun(kCallsPerSample, [&] { setting.standIn.bareRoundTrip(); });
  });
}

Ref<ZVAsset> makeAsset() {
  return ZVAsset::initWithAttributes(catalogueEntry(kAssetType, kAssetId, attributesOf(0)));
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
  const Ref<ZVAsset> asset = makeAsset();
  const auto refresh = [&] {
    check(asset->refreshState() && asset->state() == ZVDownloading, "refreshState failed");
  };
  return compareToBareSocket(setting, [&] { return nanosecondsPerRun(kCallsPerSample, refresh); });
}

Figures autoAssetLock(const Setting& setting) {
  const auto asset = ZVAutoAsset::initForClientName(
      kClientDomain, ZVAutoAssetSelector::initForAssetType(kAssetType, kAssetSpecifier));
  const Url expected = Url::fileUrl(contentFolder(), /*isDirectory=*/true);
  const auto lock = [&] {
    Ref<ZVAutoAssetSelector> locked;
    Ref<Error> error;
    const auto folder = asset->lockContentSync(kLockReason, kWaitDefault, &locked, nullptr, &error);
    check(!error && folder == expected && locked && locked->assetVersion == kAssetVersion,
          "lockContentSync failed");
  };
  return compareToBareSocket(setting, [&] { return nanosecondsPerRun(kCallsPerSample, lock); });
}

Figures asyncCall(const Setting& setting) {
  const Ref<ZVAsset> asset = makeAsset();
  return compareToBareSocket(setting, [&] {
    return nanosecondsPerRun(1, [&] { cancelManyTimes(*asset); }) / kCallsInFlight;
  });
}

}  // namespace orvane::bench
