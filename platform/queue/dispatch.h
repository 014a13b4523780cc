#pragma once

#include <functional>
#include <utility>

#include "orvane/platform/queue/queue.h"

namespace orvane {

/// Runs a client's callback, if it gave one, later on `queue`.
template <class... Parameters, class... Arguments>
void post(Queue& queue, std::function<void(Parameters...)> callback, Arguments... arguments) {
  if (callback) {
    queue.async([callback = std::move(callback), ... arguments = std::move(arguments)]() mutable {
      callback(std::move(arguments)...);
    });
  }
}

/// Shares a client's callback, which is destroyed on `queue` whichever thread lets go of it last:
/// what it holds may make a request as it ends. Null for an empty callback.
template <class Callback>
Ref<Callback> keptFor(Ref<Queue> queue, Callback callback) {
  if (!callback) {
    return nullptr;
  }
  return {new Callback(std::move(callback)),
          [queue = std::move(queue)](Callback* kept) { queue->async([kept] { delete kept; }); }};
}

/// Runs `task` on `queue`, and waits for it on behalf of a synchronous operation.
inline void runOn(Queue& queue, bool isSynchronous, Queue::Task task) {
  if (isSynchronous) {
    queue.sync(task);
  } else {
    queue.async(std::move(task));
  }
}

}  // namespace orvane
