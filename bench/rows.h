#pragma once

#include <cstddef>

#include "bench/measure.h"
#include "bench/standin_process.h"

namespace orvane::bench {

struct Setting {
  const StandInProcess& standIn;
  /// How many samples each side gives.
  std::size_t rounds;
};

/// @name Nanoseconds for one call, and for bare exchanges of the same bytes
/// @{
Figures catalogueCall(const Setting& setting);
Figures catalogueCallSpaced(const Setting& setting);
Figures autoAssetLock(const Setting& setting);
Figures autoAssetLockSpaced(const Setting& setting);
Figures asyncCall(const Setting& setting);
/// @}

/// Nanoseconds for each asset of the large query, and of the small one.
Figures queryGrowth(const Setting& setting);

/// The most bytes by which the large query grows a fresh process, and the bytes of its reply. It
/// forks, so it must come before this process has used the library.
Figures queryMemory(const Setting& setting);

/// Nanoseconds for an identifier, and for its digests alone.
Figures assetId(const Setting& setting);

/// Nanoseconds to acquire and end a rapid lock, and to open, lock and close its file.
Figures rapidLock(const Setting& setting);

}  // namespace orvane::bench
