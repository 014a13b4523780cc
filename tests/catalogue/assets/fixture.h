#pragma once

#include <cstdint>
#include <string>

#include "orvane/catalogue/assets/asset.h"
#include "tests/catalogue/fixture.h"

namespace orvane::test {

/// An asset as the daemon describes it.
inline Dictionary assetDictionary(std::int64_t state, const Dictionary& attributes = {},
                                  const Value& assetId = kAssetId,
                                  const Value& assetType = kAssetType) {
  return {
      {"AssetProperties", attributes},
      {"AssetAddedProperties",
       Dictionary{{"AssetState", state}, {"AssetType", assetType}, {"AssetId", assetId}}},
  };
}

inline Ref<ZVAsset> makeAsset(std::int64_t state, const Dictionary& attributes = {},
                              const Value& assetId = kAssetId,
                              const Value& assetType = kAssetType) {
  return ZVAsset::initWithAttributes(assetDictionary(state, attributes, assetId, assetType));
}

/// The reply to a query or a load.
inline Dictionary catalogReply(std::int64_t result, const Array& assets, Dictionary catalog = {}) {
  catalog.set("assetsToFrameWork", assets);
  return {{"Result", result}, {"xmlData", blob(catalog)}};
}

/// A request about the usual asset, with `others` beside the keys that name it.
inline Dictionary assetRequest(std::int64_t command, Dictionary others = {}) {
  others.set("messageAction", command);
  others.set("AssetType", kAssetType);
  others.set("AssetId", kAssetId);
  return others;
}

/// What a completion with an error was given.
struct Outcome {
  std::int64_t result;
  Ref<Error> error;
};

}  // namespace orvane::test
