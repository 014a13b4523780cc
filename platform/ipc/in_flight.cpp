#include "platform/ipc/in_flight.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace orvane {
namespace {

template <class Slots>
auto findIn(Slots& slots, std::uint64_t serial) {
  const auto found = std::ranges::lower_bound(slots, serial, {},
                                              [](const auto& slot) { return slot.request.serial; });
  return found != slots.end() && found->request.serial == serial && !found->isTaken ? found
                                                                                    : slots.end();
}

}  // namespace

std::deque<InFlight::Slot>::iterator InFlight::find(std::uint64_t serial) {
  return findIn(slots_, serial);
}

std::deque<InFlight::Slot>::const_iterator InFlight::find(std::uint64_t serial) const {
  return findIn(slots_, serial);
}

bool InFlight::contains(std::uint64_t serial) const { return find(serial) != slots_.end(); }

void InFlight::add(Request request) {
  // Serials are drawn before the lock is taken, so that the last few may come out of order.
  auto at = slots_.end();
  while (at != slots_.begin() && std::prev(at)->request.serial > request.serial) {
    --at;
  }
  slots_.insert(at, Slot{.request = std::move(request)});
  ++count_;
}

std::optional<InFlight::Request> InFlight::take(std::uint64_t serial) {
  const auto found = find(serial);
  if (found == slots_.end()) {
    return std::nullopt;
  }
  std::optional<Request> request(std::move(found->request));
  found->isTaken = true;
  --count_;
  while (!slots_.empty() && slots_.front().isTaken) {
    slots_.pop_front();
  }
  return request;
}

}  // namespace orvane
