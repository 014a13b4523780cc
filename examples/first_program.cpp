// Lists the assets of one type.

#include <orvane/orvane.h>

#include <iostream>

int main() {
  using namespace orvane;

  const auto query = ZVAssetQuery::initWithType("com.torvex.Orvane.Greetings");
  const ZVQueryResult result = query->queryMetaDataSync();
  if (ZVIsQueryResultFailure(result) || !query->results()) {
    std::cerr << "no assets: " << ZVStringForZVQueryResult(result) << '\n';
    return 1;
  }
  for (const Ref<ZVAsset>& asset : *query->results()) {
    std::cout << formatText("%@ %@ %@\n", asset->assetId(), asset->assetProperty("AssetSpecifier"),
                            asset->assetProperty("AssetVersion"));
  }
}
