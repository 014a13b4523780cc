#include "tests/soak/ledger.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "orvane/platform/object/format.h"

namespace orvane::soak {

using std::chrono::steady_clock;

void fail(std::string_view finding) {
  std::fflush(stdout);
  std::fputs(formatText("The soak FAILED: %@\n", finding).c_str(), stderr);
  std::_Exit(EXIT_FAILURE);
}

Ref<Call> Ledger::open(Client client, const char* name) {
  const std::lock_guard lock(mutex_);
  return std::make_shared<Call>(*this,
                                open_.insert(open_.end(), {client, name, steady_clock::now()}));
}

void Ledger::awaitAtMost(std::size_t count) {
  std::unique_lock lock(mutex_);
  closed_.wait(lock, [&] { return open_.size() <= count; });
}

void Ledger::addTo(Tallies& tallies) const {
  const std::lock_guard lock(mutex_);
  for (std::size_t client = 0; client < tallies.size(); ++client) {
    tallies[client].calls += tallies_[client].calls;
    tallies[client].successes += tallies_[client].successes;
  }
}

std::string Ledger::describeOlderThan(std::chrono::seconds age) const {
  std::string lines;
  const std::lock_guard lock(mutex_);
  for (const Entry& entry : open_) {
    if (const std::chrono::duration<double> waited = steady_clock::now() - entry.start;
        waited > age) {
      lines += formatText("\n  %s (%s), begun %.3f s ago, %s", entry.name,
                          kClientNames[static_cast<std::size_t>(entry.client)], waited.count(),
                          entry.hasEnded ? "has ended but is still held" : "has not ended");
    }
  }
  return lines;
}

Call::~Call() {
  const std::lock_guard lock(ledger_.mutex_);
  // The push client alone tells of a failure by dropping the completion.
  expect(entry_->hasEnded || entry_->client == Client::kPush, "its completion to run");
  ++ledger_.tallies_[static_cast<std::size_t>(entry_->client)].calls;
  ledger_.open_.erase(entry_);
  ledger_.closed_.notify_all();
}

bool Call::end(bool succeeded) {
  const std::lock_guard lock(ledger_.mutex_);
  expect(!std::exchange(entry_->hasEnded, true), "its completion to run only once");
  ledger_.tallies_[static_cast<std::size_t>(entry_->client)].successes += succeeded ? 1 : 0;
  return succeeded;
}

void Call::expect(bool holds, std::string_view expectation) const {
  if (!holds) {
    fail(formatText("%s (%s): expected %@", entry_->name,
                    kClientNames[static_cast<std::size_t>(entry_->client)], expectation));
  }
}

}  // namespace orvane::soak
