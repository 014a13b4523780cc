#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "orvane/platform/object/value.h"

/// What the benchmark's client and its stand-in agree on.
namespace orvane::bench {

inline constexpr std::size_t kCallsInFlight = 10'000;

/// The exchanges of the library that bare ones copy.
enum class Exchange : std::uint8_t { kRefreshState, kLock, kCancelDownload };
inline constexpr std::size_t kExchangeCount = 3;

/// What the client asks of the stand-in's bare side: `count` requests and replies of the sizes of
/// the library's last exchange of that kind, one after another or all in flight together. The
/// stand-in first answers with those sizes.
///
/// An order to replay asks instead for the library's last request of the kind, to be sent as it is
/// to the service that answered it: the stand-in answers with the sizes, that service's address and
/// the request's frame, and carries out nothing.
struct BareOrder {
  Exchange exchange;
  bool isPipelined;
  std::uint32_t count;
  bool isReplay = false;
};

/// The bytes of a request's frame and of its reply's, lengths included.
struct FrameSizes {
  std::uint32_t request;
  std::uint32_t reply;
};

/// A catalogue of `size` assets, numbered from 0.
struct Catalogue {
  const char* assetType;
  std::size_t size;
};

inline constexpr Catalogue kSmallCatalogue{"com.torvex.Orvane.SpeechModels.Small", 1'000};
inline constexpr Catalogue kLargeCatalogue{"com.torvex.Orvane.SpeechModels.Large", 50'000};

/// @name The asset that the single calls are about
/// @{
inline constexpr const char* kAssetType = "com.torvex.Orvane.SpeechModels";
inline constexpr const char* kAssetId = "5f1c0a7be2d94c3386a0f47d1b9e6c52a83d70e4";
inline constexpr const char* kAssetSpecifier = "en_GB.recognition";
inline constexpr const char* kAssetVersion = "14.2.0";
inline constexpr const char* kLockReason = "recognising dictation";
/// Beneath `ORVANE_ROOT`.
std::string contentFolder();
/// @}

/// The twenty attributes of an asset: strings of 3 to 75 bytes, numbers, booleans, a date, a digest
/// and an array. Thirteen of them identify it.
Dictionary attributesOf(std::size_t number);

/// A catalogue's entry for an asset that is not present.
Dictionary catalogueEntry(const char* assetType, const std::string& assetId,
                          const Dictionary& attributes);

/// @name The set instance whose lock file the stand-in writes
/// @{
inline constexpr const char* kClientDomain = "com.torvex.Dictation";
inline constexpr const char* kSetIdentifier = "speech-models";
inline constexpr const char* kAtomicInstance = "7D3F2A90-41BC-4E6A-9C15-0B8E5D27F6A3";
/// @}

/// What the stand-in writes once it serves: the size of the large query's reply, without its frame.
struct ReplySizes {
  std::uint64_t largeQuery;
};

}  // namespace orvane::bench
