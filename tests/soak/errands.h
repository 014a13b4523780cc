#pragma once

#include <atomic>
#include <cstdint>

#include "orvane/platform/queue/queue.h"
#include "tests/soak/ledger.h"
#include "tests/soak/plan.h"

namespace orvane::soak {

/// One thread's share of the work. Only that thread rolls the dice.
struct Worker {
  std::size_t index = 0;
  Dice dice{0};
  Ledger ledger;
  /// For the handles that do not complete on their class's default queue.
  const Ref<Queue> queue = Queue::serial("soak.worker");

  Ref<Queue> anyQueue() { return dice.oneIn(2) ? queue : nullptr; }
};

/// Goes up between the death of one stand-in and the start of the next.
inline constinit std::atomic<std::uint64_t> killCount = 0;

/// @name Errands
/// Each makes a few calls, blocking or not as the dice say, and checks what succeeds.
/// @{
void queryCatalogue(Worker& worker);
void useCatalogueAsset(Worker& worker);
void askAssetStatus(Worker& worker);
void lockAsset(Worker& worker);
void askSetStatus(Worker& worker);
void lockSet(Worker& worker);
void askControl(Worker& worker);
void usePushChannel(Worker& worker);
void takeShortTermLock(Worker& worker);
void takeRapidLock(Worker& worker);
/// @}

void publishLockFiles();
/// For when no call is open and no stand-in runs.
void expectNoFileLocked();

}  // namespace orvane::soak
