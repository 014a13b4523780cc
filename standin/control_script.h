#pragma once

#include <mutex>
#include <string>

#include "orvane/autoasset/control/statistics.h"
#include "standin/auto_asset_script.h"
#include "standin/set_script.h"

namespace orvane::standin {

/// Reports on what two other scripts, which must outlive it, have done: both lock summaries, the
/// overview of the sets and the statistics. Nothing is ever cleared. Safe on any thread.
class ControlScript {
 public:
  ControlScript(const AutoAssetScript& assets, const SetScript& sets)
      : assets_(assets), sets_(sets) {}

  /// For a request of either control client.
  Answer answer(const BrindleExchange& exchange) const;

  /// Adds a request and its outcome to the statistics.
  void count(const std::string& request, const Answer& answer);

 private:
  Array overview(const NameFilter& clientDomains, const NameFilter& setIdentifiers) const;
  Ref<ZVAutoAssetControlStatistics> statistics() const;

  const AutoAssetScript& assets_;
  const SetScript& sets_;

  mutable std::mutex mutex_;
  const Ref<ZVAutoAssetControlStatistics> counters_ = ZVAutoAssetControlStatistics::init();
};

}  // namespace orvane::standin
