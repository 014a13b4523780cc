#pragma once

#include <mutex>
#include <set>
#include <utility>

#include "orvane/autoasset/control/statistics_by_size.h"
#include "orvane/autoasset/records/lock_tracker.h"
#include "standin/brindle_exchange.h"
#include "standin/fixture.h"
#include "standin/lock_ledger.h"

namespace orvane::standin {

/// Serves a fixture as single auto assets: status, lock, continue and end. The first lock of an
/// asset downloads it, with progress, and its content then stays. Safe on any thread.
class AutoAssetScript {
 public:
  explicit AutoAssetScript(Fixture fixture) : fixture_(std::move(fixture)) {}

  /// For a request whose name begins with "ZV-AUTO:".
  Answer answer(const BrindleExchange& exchange);

  const LockLedger<ZVAutoAssetLockTracker>& locks() const { return locks_; }
  Ref<ZVAutoAssetControlStatisticsBySize> totalDownloaded() const;

 private:
  void download(const FixtureAsset& asset, const BrindleExchange& exchange);
  bool isDownloaded(const FixtureAsset& asset) const;
  Dictionary found(const FixtureAsset& asset) const;

  const Fixture fixture_;
  LockLedger<ZVAutoAssetLockTracker> locks_;

  mutable std::mutex mutex_;
  std::set<const FixtureAsset*> downloaded_;
};

}  // namespace orvane::standin
