#pragma once

// What the soak and its stand-in agree on.

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include "platform/system/files.h"
#include "platform/system/root.h"
#include "standin/fixture.h"

namespace orvane::soak {

inline constexpr std::size_t kWorkerCount = 16;

inline constexpr const char* kAssetType = "com.torvex.Orvane.Soak";
inline constexpr std::size_t kAssetCount = 16;

/// No two assets have the same specifier or size, so a result tells whose it is.
inline standin::FixtureAsset fixtureAsset(std::size_t index) {
  return {kAssetType, "asset-" + std::to_string(index), "1.0", std::string(100 + index, 'x')};
}

/// The domain of the sets that are asked of the service.
inline constexpr const char* kServedDomain = "served";
inline constexpr std::size_t kServedSetCount = 2;
/// The domain of the sets whose files are locked: one for each worker, and a last one for all.
inline constexpr const char* kLockedDomain = "locked";
inline constexpr std::size_t kLockedSetCount = kWorkerCount + 1;

inline std::string setName(std::size_t index) { return "set-" + std::to_string(index); }

/// The stand-in touches an instance's file only under the exclusive lock, but for this one's, which
/// it replaces whoever holds it. That instance is never removed, and never the latest.
inline constexpr const char* kOverwrittenInstance = "overwritten";
inline constexpr std::array kInstances{kOverwrittenInstance, "first", "second"};

/// Gives `path` to a new file with the same content.
inline bool replaceWithCopy(const std::string& path) {
  return replaceFile(path, readFile(path).value());
}

enum class Fault : std::uint8_t {
  kSplit,
  kStrayMessage,
  kCutShort,
  kGarbage,
  kGarbageFrame,
  kRepeatedFrame,
  kFileReplaced,
  kFileRemoved,
  kFileOverwritten,
};

inline constexpr std::array kFaultNames{
    "frames split byte by byte", "stray messages",     "frames cut short",
    "bursts of garbage",         "frames of garbage",  "frames sent twice",
    "lock files replaced",       "lock files removed", "lock files replaced regardless of locks",
};

/// A file with one byte for each Fault injected, which outlasts the stand-in's deaths.
inline std::string faultJournalPath() { return rootedPath("/faults"); }

/// One of the streams of choices that follow from a seed.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : engine_(seed) {}

  std::uint64_t next() { return engine_(); }
  std::size_t below(std::size_t bound) { return next() % bound; }
  bool oneIn(std::size_t count) { return below(count) == 0; }

 private:
  std::mt19937_64 engine_;
};

}  // namespace orvane::soak
