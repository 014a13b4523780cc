// Holds several assets together as one atomic instance, in each of the three ways.

#include <orvane/orvane.h>

#include <fstream>
#include <iostream>

using namespace orvane;

namespace {

constexpr const char* kAssetType = "com.torvex.Orvane.Greetings";
constexpr const char* kDomain = "com.example.greeter";
constexpr const char* kSet = "languages";
constexpr const char* kReason = "greeting the user";

/// Reports an error, and tells whether there was none.
bool succeeded(std::string_view step, const Ref<Error>& error) {
  if (error) {
    std::cerr << formatText("cannot %@: %@\n", step, error);
  }
  return !error;
}

/// The entries' content may be read only while their instance is locked.
bool greet(std::string_view heldBy, const ZVAutoAssetSetAtomicEntries& entries) {
  if (!entries) {
    std::cerr << "the instance has no entries\n";
    return false;
  }
  std::cout << "under a " << heldBy << ":\n";
  for (const Ref<ZVAutoAssetSetAtomicEntry>& entry : *entries) {
    const std::optional<Url>& folder = entry->localContentURL();
    std::string greeting;
    if (!folder || !std::getline(std::ifstream(folder->path() + "/content.txt"), greeting)) {
      std::cerr << "cannot read " << entry->summary() << '\n';
      return false;
    }
    std::cout << "  " << greeting << '\n';
  }
  return true;
}

/// The service downloads the set if it must, and holds the lock until it is ended.
bool useLongTermLock(OptionalString& instance, ZVAutoAssetSetAtomicEntries& entries) {
  const auto set = ZVAutoAssetSet::initUsingClientDomain({
      .clientDomainName = kDomain,
      .autoAssetSetClientName = "example",
      .assetSetIdentifier = kSet,
      .autoAssetEntries = std::vector{ZVAutoAssetSetEntry::initForAssetType(kAssetType, "en"),
                                      ZVAutoAssetSetEntry::initForAssetType(kAssetType, "fr")},
  });
  Ref<Error> error;
  instance = set->lockAtomicSync(kReason, std::nullopt, kWaitDefault, &entries, &error);
  if (!succeeded("lock the set", error)) {
    return false;
  }
  const bool wasRead = greet("long-term lock", entries);
  return succeeded("end the lock", set->endAtomicLockSync(kReason, instance)) && wasRead;
}

/// No message is sent: the process locks the latest instance's file, and reads the entries from it.
bool useShortTermLock() {
  const auto locker = ZVAutoAssetSet::initLockerUsingClientDomain(kDomain, kSet);
  Ref<Error> error;
  const Ref<ZVAutoAssetSetStatus> status = locker->lockAtomicSync(kReason, std::nullopt, &error);
  if (!succeeded("take the short-term lock", error)) {
    return false;
  }
  const bool wasRead = greet("short-term lock", status->latestDowloadedAtomicInstanceEntries);
  error = locker->endAtomicLockSync(kReason, status->latestDownloadedAtomicInstance);
  return succeeded("end the short-term lock", error) && wasRead;
}

/// Only the file lock, for a client that already knows the instance and its entries.
bool useRapidLock(const OptionalString& instance, const ZVAutoAssetSetAtomicEntries& entries) {
  const auto lock = ZVAutoAssetSetRapidLock::init(kDomain, kSet, instance);
  if (!succeeded("take the rapid lock", lock->acquireShortTermLockSync())) {
    return false;
  }
  const bool wasRead = greet("rapid lock", entries);
  return succeeded("end the rapid lock", lock->endShortTermLockSync()) && wasRead;
}

}  // namespace

int main() {
  OptionalString instance;
  ZVAutoAssetSetAtomicEntries entries;
  const bool allWorked =
      useLongTermLock(instance, entries) && useShortTermLock() && useRapidLock(instance, entries);
  return allWorked ? 0 : 1;
}
