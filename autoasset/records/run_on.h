#pragma once

#include <utility>

#include "orvane/platform/queue/queue.h"

namespace orvane {

/// Runs `task` on `queue`, and waits for it on behalf of a synchronous operation.
inline void runOn(Queue& queue, bool isSynchronous, Queue::Task task) {
  if (isSynchronous) {
    queue.sync(task);
  } else {
    queue.async(std::move(task));
  }
}

}  // namespace orvane
