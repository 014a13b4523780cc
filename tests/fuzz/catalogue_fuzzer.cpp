// The input is the dictionary with which the catalogue service answers every request. It reaches
// the queries over a socket, and each asset that they find is identified and compared.

#include "catalogue/assets/attributes.h"
#include "catalogue/assets/reply.h"
#include "orvane/catalogue/assets/query.h"
#include "orvane/catalogue/identity/asset_id.h"
#include "orvane/platform/archive/archive.h"
#include "standin/catalogue_script.h"
#include "standin/service.h"
#include "tests/fuzz/harness.h"
#include "tests/fuzz/mutator.h"
#include "tests/fuzz/samples.h"

namespace orvane::fuzz {
namespace {

constexpr const char* kAssetType = "com.torvex.Orvane.Example";
constexpr int kSeedCount = 16;

standin::Service& service() {
  static auto& service =
      *new standin::Service(standin::CatalogueScript::kServiceName, nullptr, false);
  return service;
}

Dictionary sampleAsset(Random& random) {
  const Dictionary attributes{
      {kPurposeAttribute, "purpose"},
      {kDownloadSizeAttribute, 1 << 20},
      {kBaseUrlAttribute, "https://example.com/assets/"},
      {kRelativePathAttribute, "a/b.zip"},
      {"_Measurement", Data(std::string_view("digest"))},
      {"_ContentVersion", sampleValue(classes<Number>(), random)},
      {"Ramp", sampleValue(propertyListClasses(), random)},
      {"Members", Array{sampleValue(propertyListClasses(), random), "é"}},
  };
  const Dictionary added{
      {"AssetType", kAssetType}, {"AssetId", "0123"}, {"AssetState", random() % 8}};
  return {{"AssetProperties", attributes}, {"AssetAddedProperties", added}};
}

Dictionary sampleReply(Random& random) {
  const Dictionary catalog{
      {"metaToFrameWork", Dictionary{{"lastTimeChecked", Date(8e8)}, {"postedDate", Date(0)}}},
      {"catalogInfoToFrameWork", Dictionary{{"isLiveServer", true}}},
      {"assetsToFrameWork", Array{sampleAsset(random), sampleAsset(random)}},
  };
  return {{"Result", 0},
          {kCatalogKey, archive(catalog)},
          {"QueryAssetIdsResponse", archive(Dictionary{{"QueryAssetIds", Set{"0123", "4567"}}})}};
}

void identify(const ZVAsset& asset, const Ref<ZVAsset>& other) {
  const Dictionary attributes = asset.attributes().value_or(Dictionary());
  const OptionalString id = ZVGetAssetIdFromDict(asset.assetType(), attributes);
  require(!id || id->size() == 40, "an identifier has 40 digits");

  Dictionary annotated = attributes;
  annotated.set("_Annotation", 1);
  require(ZVGetAssetIdFromDict(asset.assetType(), annotated) == id,
          "the service's own attributes leave the identifier alone");

  const Ref<ZVAbsoluteAssetId> absolute = asset.absoluteAssetId();
  require(ZVAbsoluteAssetId::initWithPlist(absolute->encodeAsPlist())->description() ==
              absolute->description(),
          "a round trip changes nothing");
  absolute->diffFromAsset(other)->description();
}

}  // namespace

std::vector<Data> prepare() {
  Random random;
  std::vector<Data> seeds;
  for (int count = 0; count < kSeedCount; ++count) {
    seeds.push_back(archive(sampleReply(random)).value());
  }
  return seeds;
}

std::string mutate(std::string_view input, Random& random) { return mutateArchive(input, random); }

void run(const Data& input) {
  const Value reply = unarchive(input, everyClass());
  if (reply.dictionary() == nullptr) {
    return;
  }
  // The frame adds a level, which the deepest replies have no room for.
  if (!archive(Array{reply})) {
    return;
  }
  service().answerWith(*reply.dictionary());

  const auto query = ZVAssetQuery::initWithType(kAssetType);
  query->queryMetaDataSync();
  query->isCatalogFetchedWithinThePastFewDays(1);
  query->queryInstalledAssetIds();
  query->description();

  const Ref<ZVAsset> loaded = ZVAsset::getLoadResultFromMessage(reply);
  for (const Ref<ZVAsset>& asset : query->results().value_or(std::vector<Ref<ZVAsset>>())) {
    identify(*asset, loaded);
    asset->description();
    asset->assetServerUrl();
    asset->getBaseAssetRepositoryPath();
    asset->calculateTimeout();
    asset->nonUserInitiatedDownloadsAllowed();
  }
  if (loaded) {
    loaded->logAsset();
  }
}

}  // namespace orvane::fuzz
