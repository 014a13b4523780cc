#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <string_view>

#include "orvane/platform/object/object.h"

namespace orvane::soak {

/// Ends the process at once, as failed.
[[noreturn]] void fail(std::string_view finding);

enum class Client : std::uint8_t {
  kCatalogue,
  kAsset,
  kSet,
  kControl,
  kPush,
  kShortTermLock,
  kRapidLock,
};

inline constexpr std::array kClientNames{
    "catalogue", "single asset", "set", "control", "push", "short-term lock", "rapid lock",
};

/// Whether the client's calls are requests to the service, rather than work on its files.
inline bool sendsRequests(Client client) { return client < Client::kShortTermLock; }

struct Tally {
  std::uint64_t calls = 0;
  std::uint64_t successes = 0;
};
using Tallies = std::array<Tally, kClientNames.size()>;

class Call;

/// The calls of one worker, and of its completions. Workers share none, so that the bookkeeping
/// does not put their threads in order and hide races. Safe on any thread.
class Ledger {
 public:
  /// `name` is a constant. The call is open until the last reference to it goes.
  Ref<Call> open(Client client, const char* name);

  /// Waits until no more than `count` calls are open.
  void awaitAtMost(std::size_t count);

  void addTo(Tallies& tallies) const;
  /// One line for each call that has been open for longer than `age`.
  std::string describeOlderThan(std::chrono::seconds age) const;

 private:
  friend Call;

  struct Entry {
    Client client;
    const char* name;
    std::chrono::steady_clock::time_point start;
    bool hasEnded = false;
  };

  mutable std::mutex mutex_;
  std::condition_variable closed_;
  std::list<Entry> open_;
  Tallies tallies_;
};

/// One call of the library. A completion captures it, and so the soak fails when that runs twice,
/// is destroyed without having run, or is kept for ever.
class Call {
 public:
  Call(Ledger& ledger, std::list<Ledger::Entry>::iterator entry) : ledger_(ledger), entry_(entry) {}
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;
  ~Call();

  /// Notes the outcome, and returns it.
  bool end(bool succeeded);
  /// Fails the soak unless `holds`.
  void expect(bool holds, std::string_view expectation) const;

 private:
  Ledger& ledger_;
  const std::list<Ledger::Entry>::iterator entry_;
};

}  // namespace orvane::soak
