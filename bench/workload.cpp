/*
 * Builds the benchmark's asset data from an asset's number alone, with nothing random, so the same
 * number gives the same attributes in every run and process. `catalogueEntry` nests those
 * attributes beside the type, identifier and state, in the two-part shape that the constructor of
 * `ZVAsset` reads.
 */
#include "bench/workload.h"

#include <cstdlib>
#include <vector>

#include "orvane/catalogue/support/results.h"
#include "orvane/platform/object/format.h"

namespace orvane::bench {

std::string contentFolder() {
  return formatText("%s/assets/com_torvex_Orvane_SpeechModels/purpose_auto/%s.asset/AssetData",
                    std::getenv("ORVANE_ROOT"), kAssetId);
}

Dictionary attributesOf(std::size_t number) {
  std::vector<std::uint8_t> measurement(20);
  for (std::size_t i = 0; i < measurement.size(); ++i) {
    // Cycles through the low three bytes of `number`, mixed with the position so that repeats
    // differ. For number 258 and i = 1: 258 >> 8 is 1, and 1 ^ 37 gives 36.
    measurement[i] = static_cast<std::uint8_t>(number >> i % 3 * 8 ^ i * 37);
  }
  // Some values repeat across assets: the version every 100 numbers, the build every 9,000, so 0
  // and 9,000 both give 23C1000.
  return {
      {"AssetFormat", "Rillpak"},
      {"AssetSpecifier", formatText("en_GB.recognition.%lu", number)},
      {"AssetVersion", formatText("14.2.%lu", number % 100)},
      {"Build", formatText("23C%lu", 1000 + number % 9000)},
      {"DisplayName", formatText("British English, dictation model %lu", number)},
      {"IsPremium", number % 2 == 0},
      {"Language", "en_GB"},
      {"Quality", 0.75},
      {"ReleaseDate", Date(780'000'000.0 + static_cast<double>(number))},
      {"SampleRate", 16'000},
      {"SupportedDevices", Array{"handset", "tablet", "speaker"}},
      {"_CompatibilityVersion", 3},
      {"_CompressionAlgorithm", "zip"},
      {"_ContentVersion", 1'400 + number},
      {"_DownloadSize", 48'000'000 + number},
      {"_IsZipStreamable", true},
      {"_Measurement", Data(std::move(measurement))},
      {"_UnarchivedSize", 131'000'000 + number},
      {"__BaseURL", "https://assets.invalid/speech/2026/winter/"},
      {"__RelativePath",
       formatText("com_torvex_Orvane_SpeechModels/5f1c0a7be2d94c3386a0f47d1b9e6c52%08lx.zip",
                  number)},
  };
}

Dictionary catalogueEntry(const char* assetType, const std::string& assetId,
                          const Dictionary& attributes) {
  const Dictionary added{
      {"AssetType", assetType}, {"AssetId", assetId}, {"AssetState", ZVNotPresent}};
  return {{"AssetProperties", attributes}, {"AssetAddedProperties", added}};
}

}  // namespace orvane::bench
