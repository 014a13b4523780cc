#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "orvane/autoasset/sets/info_desire.h"
#include "orvane/autoasset/sets/info_instance.h"
#include "orvane/autoasset/sets/lock_tracker.h"
#include "orvane/autoasset/sets/status.h"
#include "standin/brindle_exchange.h"
#include "standin/fixture.h"
#include "standin/lock_ledger.h"

namespace orvane::standin {

/// Serves sets of a fixture's assets: status, lock, continue and end. Safe on any thread.
///
/// A lock takes the latest instance. When that does not hold just the newest assets for the
/// request's entries, a new one is written first, with its lock file. No instance is ever removed.
class SetScript {
 public:
  explicit SetScript(Fixture fixture) : fixture_(std::move(fixture)) {}

  /// For a request whose name begins with "ZV-AUTO-SET:".
  Answer answer(const BrindleExchange& exchange);

  const LockLedger<ZVAutoAssetSetLockTracker>& locks() const { return locks_; }
  /// The status of every set that has an instance. None of them changes again.
  std::vector<Ref<ZVAutoAssetSetStatus>> statuses() const;

 private:
  /// The client domain and the set identifier.
  using SetName = std::pair<std::string, std::string>;
  using Assets = std::vector<const FixtureAsset*>;

  struct Instance {
    Assets assets;
    Ref<ZVAutoAssetSetStatus> status;
  };

  Answer lock(const SetName& set, const ZVAutoAssetSetInfoInstance& client,
              const ZVAutoAssetSetInfoDesire& desire, const BrindleExchange& exchange);
  /// The status of an instance with these assets, and whether it had to be written.
  std::pair<Ref<ZVAutoAssetSetStatus>, bool> provide(const SetName& set, const Assets& assets,
                                                     const ZVAutoAssetSetEntries& entries);
  Answer currentStatus(const SetName& set) const;

  const Fixture fixture_;
  LockLedger<ZVAutoAssetSetLockTracker> locks_;

  mutable std::mutex mutex_;
  std::map<SetName, Instance> latest_;
};

}  // namespace orvane::standin
