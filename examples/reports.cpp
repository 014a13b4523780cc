// Prints what the service knows: its locks, its sets and its statistics.

#include <orvane/orvane.h>

#include <iostream>

using namespace orvane;

namespace {

int fail(std::string_view step, const Ref<Error>& error) {
  std::cerr << formatText("cannot %@: %@\n", step, error);
  return 1;
}

/// A report's array comes as the service sent it, and may hold other things too.
template <class T>
std::vector<Ref<T>> recordsIn(const Array& report) {
  std::vector<Ref<T>> records;
  for (const Value& element : report) {
    if (auto record = element.object<T>()) {
      records.push_back(std::move(record));
    }
  }
  return records;
}

void printLocks(const std::vector<Ref<ZVAutoAssetLockTracker>>& trackers) {
  Dictionary columns = ZVAutoAssetLockTracker::summaryNewMaxColumnStrings();
  for (const auto& tracker : trackers) {
    tracker->summaryBuildMaxColumnStrings(columns);
  }
  std::cout << ZVAutoAssetLockTracker::summaryPaddedHeader(columns) << '\n'
            << ZVAutoAssetLockTracker::summaryPaddedBanner(columns) << '\n';
  for (const auto& tracker : trackers) {
    std::cout << tracker->summaryPadded(columns) << '\n';
  }
}

void printSets(const std::vector<Ref<ZVAutoAssetSetOverview>>& sets) {
  Dictionary columns = ZVAutoAssetSetOverview::overviewNewMaxColumnStrings();
  for (const auto& set : sets) {
    set->overviewBuildMaxColumnStrings(columns);
  }
  std::cout << ZVAutoAssetSetOverview::overviewPaddedHeader(columns) << '\n'
            << ZVAutoAssetSetOverview::overviewPaddedBanner(columns) << '\n';
  for (const auto& set : sets) {
    std::cout << set->overviewPadded(columns) << '\n';
  }
}

}  // namespace

int main() {
  // Hold a lock for a moment, so that the summary has one to show.
  Ref<Error> error;
  const auto asset = ZVAutoAsset::initForClientName(
      "example", ZVAutoAssetSelector::initForAssetType("com.torvex.Orvane.Greetings", "fr"),
      &error);
  if (!asset || !asset->lockContentSync("reporting", kWaitDefault, nullptr, nullptr, &error)) {
    return fail("lock the content", error);
  }
  const auto locks = ZVAutoAssetControl::lockedAssetSummary(/*clearingAfter=*/false, &error);
  if (const auto failure = asset->endLockUsageSync("reporting")) {
    return fail("end the lock", failure);
  }
  if (!locks) {
    return fail("get the lock summary", error);
  }
  std::cout << "Locks\n";
  printLocks(recordsIn<ZVAutoAssetLockTracker>(*locks));

  const auto sets = ZVAutoAssetSetControl::assetSetsOverview(&error);
  if (!sets) {
    return fail("get the overview of the sets", error);
  }
  std::cout << "\nSets\n";
  printSets(recordsIn<ZVAutoAssetSetOverview>(*sets));

  const auto statistics = ZVAutoAssetControl::controlStatistics(/*clearingAfter=*/false, &error);
  if (!statistics) {
    return fail("get the statistics", error);
  }
  std::cout << "\nStatistics\n" << statistics->summary() << '\n';
}
