#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/ipc/connection.h"

namespace orvane {

/// The requests of a connection that await their answers, in the order of their serials. Answers
/// mostly come in that order, so that finding one is quick, and a request takes no memory of its
/// own while few are in flight. The owner serialises every call.
class InFlight {
 public:
  struct Request {
    std::uint64_t serial;
    /// Called with the answer, unless `answer` is set.
    Connection::Handler handler;
    /// Where a blocked caller finds its answer.
    std::optional<Incoming>* answer = nullptr;
  };

  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  bool contains(std::uint64_t serial) const;

  void add(Request request);
  /// None when `serial` is not in flight.
  std::optional<Request> take(std::uint64_t serial);

  /// Takes out every request, in order.
  template <class Use>
  void takeAll(Use use) {
    for (Slot& slot : std::span(slots_).subspan(first_)) {
      if (!slot.isTaken) {
        use(std::move(slot.request));
      }
    }
    clear();
  }

 private:
  struct Slot {
    Request request;
    /// Answered out of turn, and kept until those before it have gone.
    bool isTaken = false;
  };

  /// Null when `serial` is not in flight.
  Slot* find(std::uint64_t serial);
  const Slot* find(std::uint64_t serial) const;
  void clear();

  /// Those before `first_` have been taken.
  std::vector<Slot> slots_;
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};

}  // namespace orvane
