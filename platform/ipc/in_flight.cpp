#include "platform/ipc/in_flight.h"

#include <algorithm>
#include <iterator>

namespace orvane {
namespace {

/// The most requests whose room is kept once none is in flight.
constexpr std::size_t kKeptRoom = 64;

template <class Slots>
auto* findIn(Slots& slots, std::size_t first, std::uint64_t serial) {
  const auto pending = std::span(slots).subspan(first);
  // Mostly the first, as answers mostly come in order.
  const bool isFirst = !pending.empty() && pending.front().request.serial == serial;
  const auto found = isFirst ? pending.begin()
                             : std::ranges::lower_bound(pending, serial, {}, [](const auto& slot) {
                                 return slot.request.serial;
                               });
  const bool isInFlight =
      found != pending.end() && found->request.serial == serial && !found->isTaken;
  return isInFlight ? &*found : nullptr;
}

}  // namespace

InFlight::Slot* InFlight::find(std::uint64_t serial) { return findIn(slots_, first_, serial); }

const InFlight::Slot* InFlight::find(std::uint64_t serial) const {
  return findIn(slots_, first_, serial);
}

bool InFlight::contains(std::uint64_t serial) const { return find(serial) != nullptr; }

void InFlight::add(Request request) {
  // Serials are drawn before the owner's lock is taken, so that the last few may come out of order.
  auto at = slots_.end();
  while (at - slots_.begin() > static_cast<std::ptrdiff_t>(first_) &&
         std::prev(at)->request.serial > request.serial) {
    --at;
  }
  slots_.emplace(at, std::move(request));
  ++count_;
}

std::optional<InFlight::Request> InFlight::take(std::uint64_t serial) {
  Slot* const slot = find(serial);
  if (slot == nullptr) {
    return std::nullopt;
  }
  std::optional<Request> request(std::move(slot->request));
  slot->isTaken = true;
  --count_;
  while (first_ < slots_.size() && slots_[first_].isTaken) {
    ++first_;
  }
  if (count_ == 0) {
    clear();
  } else if (first_ > slots_.size() / 2) {
    // Waiting until half has gone keeps the cost of moving the rest linear.
    slots_.erase(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(first_));
    first_ = 0;
  }
  return request;
}

void InFlight::clear() {
  if (slots_.capacity() > kKeptRoom) {
    slots_ = {};
  } else {
    slots_.clear();
  }
  first_ = 0;
  count_ = 0;
}

}  // namespace orvane
