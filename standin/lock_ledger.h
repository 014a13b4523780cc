#pragma once

#include <algorithm>
#include <compare>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "orvane/autoasset/records/lock_reason.h"
#include "standin/answer.h"

namespace orvane::standin {

/// What one tracker counts: the locks of one client, for one reason, on one piece of content.
struct LockKey {
  /// What a summary may be limited to: the asset type or the set identifier.
  OptionalString group;
  OptionalString content;
  OptionalString clientName;
  OptionalString reason;

  auto operator<=>(const LockKey&) const = default;
};

/// The names that a report is limited to; none means all.
using NameFilter = std::optional<std::vector<std::string>>;

inline bool admits(const NameFilter& filter, const OptionalString& name) {
  return !filter || std::ranges::find(*filter, name) != filter->end();
}

/// The locks that are held, each kind with its own Tracker. Safe on any thread.
template <class Tracker>
class LockLedger {
 public:
  /// `details` follow the reason in the tracker's initialiser.
  template <class... Details>
  void lock(const LockKey& key, const Details&... details) {
    const std::lock_guard lock(mutex_);
    Ref<Tracker>& tracker = trackers_[key];
    if (!tracker) {
      tracker = Tracker::initForClientLockReason(
          ZVAutoAssetLockReason::initForClientName(key.clientName, key.reason), details...);
      return;
    }
    ++tracker->totalLockCount;
    tracker->maximumLockCount = std::max(tracker->maximumLockCount, ++tracker->activeLockCount);
  }

  Answer continueLock(const LockKey& key) {
    return change(key, [](Tracker& tracker) {
      ++tracker.continueCount;
      tracker.lastRefreshTimestamp = Date::now();
    });
  }

  Answer endLock(const LockKey& key) {
    return change(key, [](Tracker& tracker) { --tracker.activeLockCount; });
  }

  /// Copies of the trackers.
  Array summary(const NameFilter& groups = std::nullopt) const {
    Array copies;
    const std::lock_guard lock(mutex_);
    for (const auto& [key, tracker] : trackers_) {
      if (admits(groups, key.group)) {
        copies.append(tracker->copy());
      }
    }
    return copies;
  }

 private:
  Answer change(const LockKey& key, void (*apply)(Tracker&)) {
    const std::lock_guard lock(mutex_);
    const auto held = trackers_.find(key);
    if (held == trackers_.end()) {
      return refusal(ZVAutoAssetErrorNotCurrentlyLocked, "no such lock is held");
    }
    apply(*held->second);
    if (held->second->activeLockCount == 0) {
      trackers_.erase(held);
    }
    return {};
  }

  mutable std::mutex mutex_;
  std::map<LockKey, Ref<Tracker>> trackers_;
};

}  // namespace orvane::standin
