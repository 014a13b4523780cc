// Uses an auto asset: the service finds and downloads it, and keeps it while it is locked.

#include <orvane/orvane.h>

#include <fstream>
#include <iostream>

using namespace orvane;

namespace {

constexpr const char* kReason = "greeting the user";

int fail(std::string_view step, const Value& cause) {
  std::cerr << formatText("cannot %@: %@\n", step, cause);
  return 1;
}

void showProgress(const Ref<ZVAutoAssetStatus>& status, const Ref<Error>& /*error*/) {
  if (const auto progress = status ? status->downloadProgress() : nullptr) {
    std::cout << formatText("downloaded %d of %d bytes\n", progress->totalWrittenBytes,
                            progress->totalExpectedBytes);
  }
}

}  // namespace

int main() {
  // Without a version, the service chooses the newest.
  const auto selector = ZVAutoAssetSelector::initForAssetType("com.torvex.Orvane.Greetings", "en");
  Ref<Error> error;
  const auto asset = ZVAutoAsset::initForClientName("example", selector, &error);
  if (!asset) {
    return fail("make the handle", error);
  }

  Ref<ZVAutoAssetSelector> locked;
  const std::optional<Url> folder =
      asset->lockContentSync(kReason, kWaitDefault, &locked, nullptr, &error, showProgress);
  // Progress arrives on the completion queue. Let it finish printing.
  asset->completionDispatchQueue()->sync([] {});
  if (error) {
    return fail("lock the content", error);
  }

  // Without an error there is a lock, even when the reply names no folder. The service holds it
  // until it is ended, whatever becomes of the handle.
  std::string greeting;
  const bool wasRead =
      folder && !std::getline(std::ifstream(folder->path() + "/content.txt"), greeting).fail();
  if (const auto failure = asset->endLockUsageSync(kReason)) {
    return fail("end the lock", failure);
  }
  if (!folder) {
    return fail("find the content", "the service named no folder");
  }
  if (!wasRead) {
    return fail("read the content", folder);
  }
  std::cout << formatText("version %@ says: %@\n", locked ? locked->assetVersion : std::nullopt,
                          greeting);
}
