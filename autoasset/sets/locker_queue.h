#pragma once

#include "orvane/platform/queue/queue.h"

namespace orvane::sets {

/// The serial queue that owns the registry of short-term locks and the cache of statuses, and on
/// which their lock files are opened and closed.
inline const Ref<Queue>& lockerQueue() {
  static const auto& queue =
      *new Ref<Queue>(Queue::serial("process.OrvaneFramework.shortTermLocker"));
  return queue;
}

}  // namespace orvane::sets
