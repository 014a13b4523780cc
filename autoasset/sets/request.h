#pragma once

#include <cstdint>
#include <optional>

#include "autoasset/sets/connection.h"
#include "autoasset/sets/operations.h"
#include "orvane/autoasset/sets/auto_asset_set.h"

namespace orvane::sets {

/// What a request says besides who asks and about which set.
struct Payload {
  OptionalString atomicInstance;
  ZVAutoAssetSetEntries entries;
  ZVAutoAssetSetTargets targets;

  bool hasDesire = true;
  Ref<ZVAutoAssetSetPolicy> policy;
  OptionalString reason;
  bool awaitsDownload = false;
  std::int64_t checkWait = kWaitNotApplicable;
  std::int64_t lockWait = kWaitNotApplicable;
  bool wantsProgress = false;
};

/// The request of `set` as its members stand now. That of a short-term locker is refused.
Request makeRequest(const ZVAutoAssetSet& set, const Voice& voice, const Operation& operation,
                    Payload payload);

/// A call that any reply fulfils, and that yields the set's identifier.
Call<OptionalString> plainCall(Request request);

/// The status in the reply's "setFound". None without that record, and null when it holds none.
std::optional<Ref<ZVAutoAssetSetStatus>> foundStatus(const Reply& reply);

/// The fields of `status`, which are all absent when it is.
const ZVAutoAssetSetStatusFields& fieldsOf(const Ref<ZVAutoAssetSetStatus>& status);

/// Writes the log record of success that names the set.
void logSuccess(const Reply& reply);

}  // namespace orvane::sets
