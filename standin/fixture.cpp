/*
 * Supplies the fixture's assets and takes one from selection to installed content. stageContent()
 * writes into a folder of its own, and installContent() renames that folder to its final place, so
 * content that is still being written does not show there. The folder that the first returns is
 * what the second expects as `staged`.
 */
#include "standin/fixture.h"

#include <filesystem>
#include <fstream>

#include "catalogue/support/paths.h"
#include "orvane/platform/object/format.h"
#include "platform/object/text.h"

namespace orvane::standin {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kDownloadSteps = 4;

}  // namespace

Dictionary FixtureAsset::attributes() const {
  Dictionary all = otherAttributes;
  all.set("AssetSpecifier", specifier);
  all.set("AssetVersion", version);
  // The content is offered as it is, so both sizes are its byte count.
  all.set("_DownloadSize", size());
  all.set("_UnarchivedSize", size());
  all.set("__BaseURL", "https://assets.invalid/");
  all.set("__RelativePath", formatText("%@/%@-%@", assetType, specifier, version));
  return all;
}

Ref<ZVAutoAssetSelector> FixtureAsset::fullSelector() const {
  return ZVAutoAssetSelector::initForAssetType(assetType, specifier, version);
}

Fixture greetings() {
  return {
      {kGreetingsType, "en", "1.0", "Hello, world.\n", {{"Script", "Latin"}}},
      {kGreetingsType, "en", "2.0", "Good morning, world!\n", {{"Script", "Latin"}}},
      {kGreetingsType, "fr", "1.0", "Bonjour tout le monde !\n", {{"Script", "Latin"}}},
      {kGreetingsType, "el", "1.1", "Καλημέρα, κόσμε!\n", {{"Script", "Greek"}}},
  };
}

// The result points into `fixture`, so it is valid only while that vector lives unchanged.
const FixtureAsset* findNewest(const Fixture& fixture, const Ref<ZVAutoAssetSelector>& selector) {
  const FixtureAsset* newest = nullptr;
  for (const FixtureAsset& asset : fixture) {
    // A null selector fits nothing, and one without a version fits every version of its type and
    // specifier.
    const bool fits = selector && selector->assetType() == asset.assetType &&
                      selector->assetSpecifier() == asset.specifier &&
                      (!selector->assetVersion || selector->assetVersion == asset.version);
    // For "en" without a version, greetings() first yields 1.0, which 2.0 then replaces. Of equal
    // versions the first stays.
    if (fits &&
        (newest == nullptr || std::is_gt(compareNumerically(asset.version, newest->version)))) {
      newest = &asset;
    }
  }
  return newest;
}

std::string stageContent(const FixtureAsset& asset,
                         const std::function<void(std::int64_t written)>& progress) {
  const fs::path folder =
      fs::path(getRepositoryPath(kRepositoryRoot)) / "staging" / Uuid::random().text();
  fs::create_directories(folder);
  std::ofstream file(folder / kContentFileName, std::ios::binary);
  // Also throws at once if the file could not be opened, since the stream has failed by then.
  file.exceptions(std::ios::failbit | std::ios::badbit);

  std::int64_t written = 0;
  for (std::int64_t step = 1; step <= kDownloadSteps; ++step) {
    // Multiplying before dividing makes the last step end exactly at the size: 14 bytes end at 3,
    // 7, 10 and 14. With fewer than four bytes some steps write nothing but still report.
    const std::int64_t end = asset.size() * step / kDownloadSteps;
    file.write(asset.content.data() + written, end - written).flush();
    written = end;
    progress(written);
  }
  return folder;
}

void installContent(const std::string& staged, const std::string& folder) {
  fs::create_directories(fs::path(folder).parent_path());
  std::error_code failure;
  fs::rename(staged, folder, failure);
  // These two errors mean that the target already holds content, so another download won. Any
  // other failure throws and leaves the staged folder in place.
  if (failure && failure != std::errc::directory_not_empty && failure != std::errc::file_exists) {
    throw fs::filesystem_error("cannot install", staged, folder, failure);
  }
  // Drops the loser's copy. After a successful rename nothing is left at this path, and the call
  // does nothing.
  fs::remove_all(staged);
}

}  // namespace orvane::standin
