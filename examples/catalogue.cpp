// The life of a catalogue asset: find it, download it, read it and purge it.

#include <orvane/orvane.h>

#include <fstream>
#include <future>
#include <iostream>

using namespace orvane;

namespace {

constexpr const char* kAssetType = "com.torvex.Orvane.Greetings";

int fail(std::string_view step, const Value& cause) {
  std::cerr << formatText("cannot %@: %@\n", step, cause);
  return 1;
}

/// Downloads have no synchronous form, so this starts one and waits for its error, if any.
Ref<Error> await(const std::function<void(ZVAsset::DownloadCompletionWithError)>& start) {
  const auto outcome = std::make_shared<std::promise<Ref<Error>>>();
  std::future<Ref<Error>> future = outcome->get_future();
  start([outcome](ZVDownloadResult, const Ref<Error>& error) { outcome->set_value(error); });
  return future.get();
}

}  // namespace

int main() {
  // Somebody is waiting for these downloads, so they are not background work.
  const auto options = ZVDownloadOptions::init();
  options->discretionary = false;

  if (const auto error =
          await([&](auto done) { ZVAsset::startCatalogDownload(kAssetType, options, done); })) {
    return fail("download the catalogue", error);
  }

  const auto query = ZVAssetQuery::initWithType(kAssetType);
  if (query->addKeyValuePair("Script", "Greek") != 0) {
    return fail("add the filter", query);
  }
  const ZVQueryResult result = query->queryMetaDataSync();
  if (ZVIsQueryResultFailure(result) || !query->results() || query->results()->empty()) {
    return fail("find an asset", ZVStringForZVQueryResult(result));
  }
  const Ref<ZVAsset> asset = query->results()->front();
  std::cout << formatText("found %@\n", asset);

  if (!asset->wasLocal()) {
    // Reports have a queue of their own, so the last ones may come after the completion.
    asset->attachProgressCallBack([](const Ref<ZVProgressNotification>& progress) {
      std::cout << formatText("downloaded %d of %d bytes\n", progress->totalWritten,
                              progress->totalExpected);
    });
    if (const auto error = await([&](auto done) { asset->startDownload(options, done); })) {
      return fail("download the asset", error);
    }
  }

  // An asset is a snapshot, and does not know of its download until it is refreshed.
  const OptionalString folder = asset->refreshState() ? asset->getLocalFilePath() : std::nullopt;
  if (!folder) {
    return fail("locate the asset", asset);
  }
  std::string greeting;
  if (!std::getline(std::ifstream(*folder + "/content.txt"), greeting)) {
    return fail("read the content", folder);
  }
  std::cout << "it says: " << greeting << '\n';

  if (const ZVPurgeResult purged = asset->purgeSync(); purged != ZVPurgeSucceeded) {
    return fail("purge the asset", ZVStringForZVPurgeResult(purged));
  }
  std::cout << "purged\n";
}
