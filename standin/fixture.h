#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/autoasset/records/selector.h"
#include "orvane/platform/object/value.h"

namespace orvane::standin {

inline constexpr const char* kGreetingsType = "com.torvex.Orvane.Greetings";
/// The one file in the content of every fixture asset.
inline constexpr const char* kContentFileName = "content.txt";

/// An asset that the scripts offer, through the catalogue and as an auto asset alike.
struct FixtureAsset {
  std::string assetType;
  std::string specifier;
  std::string version;
  std::string content;
  /// Attributes beside "AssetSpecifier", "AssetVersion" and those of the download.
  Dictionary otherAttributes;

  std::int64_t size() const { return static_cast<std::int64_t>(content.size()); }
  Dictionary attributes() const;
  Ref<ZVAutoAssetSelector> fullSelector() const;
};

using Fixture = std::vector<FixtureAsset>;

/// A few assets of kGreetingsType, with a language as the specifier and a "Script" attribute.
Fixture greetings();

/// The newest asset that fits the selector, or null.
const FixtureAsset* findNewest(const Fixture& fixture, const Ref<ZVAutoAssetSelector>& selector);

/// Writes the asset's content into a new staging folder of the repository, which it returns. It
/// does so in a few steps, and after each tells `progress` the bytes written so far.
std::string stageContent(const FixtureAsset& asset,
                         const std::function<void(std::int64_t written)>& progress);

/// Moves staged content to `folder`. If another download came first, it is dropped instead.
void installContent(const std::string& staged, const std::string& folder);

}  // namespace orvane::standin
