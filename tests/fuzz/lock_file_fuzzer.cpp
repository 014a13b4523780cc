// The input is the lock file of a set's latest instance. A short-term locker reads it, validates
// the content that it names, locks it and lets it go.

#include <filesystem>
#include <fstream>

#include "orvane/autoasset/sets/auto_asset_set.h"
#include "platform/system/files.h"
#include "standin/lock_files.h"
#include "tests/fuzz/harness.h"
#include "tests/fuzz/mutator.h"
#include "tests/fuzz/samples.h"

namespace orvane::fuzz {
namespace {

constexpr const char* kDomain = "domain";
constexpr const char* kSet = "set";
constexpr const char* kInstance = "instance";
constexpr const char* kReason = "reason";
constexpr int kSampleCount = 8;

void lockAndEnd(const ZVAutoAssetSet& locker, const OptionalString& instance, bool validates) {
  Ref<Error> error;
  const auto status = locker.lockAtomicSync(kReason, instance, validates, &error);
  require(error || status, "there is a status or an error");
  if (error) {
    return;
  }
  require(status->latestDownloadedAtomicInstance && status->latestDowloadedAtomicInstanceEntries &&
              !status->latestDowloadedAtomicInstanceEntries->empty(),
          "a locked status names an instance and its entries");
  const OptionalString& locked = instance ? instance : status->latestDownloadedAtomicInstance;
  require(!standin::LockFiles(kDomain, kSet).tryExclusiveLock(kInstance).isOpen(),
          "a lock that is reported is held");
  require(!locker.endAtomicLockSync(kReason, locked), "a lock that is held can be ended");
  // The record of an ended lock would stay, and change the way that the next input takes.
  locker.endAtomicLockSync(std::nullopt, std::nullopt);
}

}  // namespace

std::vector<Data> prepare() {
  const standin::LockFiles files(kDomain, kSet);
  const auto emptied = files.publish("emptied", {{.isSecure = true}});
  std::filesystem::remove_all(
      emptied->latestDowloadedAtomicInstanceEntries->front()->localContentURL()->path());
  const auto published =
      files.publish(kInstance, {{}, {.assetSpecifier = "secure", .isSecure = true}});
  std::vector<Data> seeds{readFile(files.path()).value(), readFile(files.path("emptied")).value()};

  Random random;
  for (int count = 0; count < kSampleCount; ++count) {
    const auto status =
        sampleRecord(ZVAutoAssetSetStatus::staticClass(), random).object<ZVAutoAssetSetStatus>();
    status->latestDownloadedAtomicInstance = kInstance;
    status->latestDowloadedAtomicInstanceEntries = published->latestDowloadedAtomicInstanceEntries;
    files.write(kInstance, status);
    seeds.push_back(readFile(files.path()).value());
  }
  return seeds;
}

std::string mutate(std::string_view input, Random& random) { return mutateArchive(input, random); }

void run(const Data& input) {
  const standin::LockFiles files(kDomain, kSet);
  // Not replaceFile(), which waits for the disk.
  std::filesystem::remove(files.path(kInstance));
  std::ofstream(files.path(kInstance), std::ios::binary) << input.text();

  const auto locker = ZVAutoAssetSet::initLockerUsingClientDomain(kDomain, kSet);
  if (const auto status = locker->currentSetStatusSync()) {
    status->description();
  }
  // The size decides, so that each input takes one way and the corpus takes both.
  const bool validates = input.size() % 4 != 0;
  lockAndEnd(*locker, std::nullopt, validates);
  lockAndEnd(*locker, kInstance, validates);
  require(files.tryExclusiveLock(kInstance).isOpen(), "no lock is left behind");
}

}  // namespace orvane::fuzz
