#include "standin/set_script.h"

#include "autoasset/sets/lock_file_path.h"
#include "autoasset/sets/operations.h"
#include "catalogue/support/paths.h"
#include "orvane/autoasset/sets/info_found.h"
#include "standin/lock_files.h"

namespace orvane::standin {
namespace {

bool isFolderName(const OptionalString& name) {
  return name && !name->empty() && isSafeInFileName(*name) && sets::isSafeFolderName(name);
}

LockKey keyFor(const ZVAutoAssetSetInfoInstance& client, const OptionalString& instance,
               const OptionalString& reason) {
  return {client.assetSetIdentifier(), instance, client.autoAssetSetClientName(), reason};
}

Dictionary found(const Ref<ZVAutoAssetSetStatus>& status) {
  return {{"setFound", ZVAutoAssetSetInfoFound::initForAssetSetIdentifier(
                           status->assetSetIdentifier(), status)}};
}

/// One report for each asset of a new instance.
void reportProgress(const BrindleExchange& exchange, const ZVAutoAssetSetStatus& status,
                    const std::vector<const FixtureAsset*>& assets) {
  const auto progress = ZVAutoAssetSetProgress::init();
  for (const FixtureAsset* asset : assets) {
    ++progress->remainingAssetCount;
    progress->totalExpectedBytes += asset->size();
  }
  for (const FixtureAsset* asset : assets) {
    --progress->remainingAssetCount;
    ++progress->downloadedAssetCount;
    progress->totalWrittenBytes += asset->size();
    exchange.progress(ZVAutoAssetSetStatus::initStatusForClientDomain(
        status.clientDomainName(), status.assetSetIdentifier(), {.downloadProgress = progress}));
  }
}

}  // namespace

Answer SetScript::answer(const BrindleExchange& exchange) {
  const auto client = exchange.payload<ZVAutoAssetSetInfoInstance>("setInstance");
  if (!client || !isFolderName(client->clientDomainName()) ||
      !isFolderName(client->assetSetIdentifier())) {
    return refusal(ZVAutoAssetErrorInvalidValue, "no usable client domain and set identifier");
  }
  const SetName set{*client->clientDomainName(), *client->assetSetIdentifier()};
  const auto desire = exchange.payload<ZVAutoAssetSetInfoDesire>("setDesire");
  const std::string& name = exchange.name();

  if (name == sets::kCurrentSetStatus.request) {
    return currentStatus(set);
  }
  if (name == sets::kLockAtomic.request && desire) {
    return lock(set, *client, *desire, exchange);
  }
  if (name == sets::kContinueAtomicLock.request && desire) {
    return locks_.continueLock(keyFor(*client, client->atomicInstance(), desire->desireReason()));
  }
  if (name == sets::kEndAtomicLock.request && desire) {
    return locks_.endLock(keyFor(*client, client->atomicInstance(), desire->desireReason()));
  }
  return notServed(name);
}

std::vector<Ref<ZVAutoAssetSetStatus>> SetScript::statuses() const {
  std::vector<Ref<ZVAutoAssetSetStatus>> all;
  const std::lock_guard lock(mutex_);
  all.reserve(latest_.size());
  for (const auto& [set, instance] : latest_) {
    all.push_back(instance.status);
  }
  return all;
}

Answer SetScript::lock(const SetName& set, const ZVAutoAssetSetInfoInstance& client,
                       const ZVAutoAssetSetInfoDesire& desire, const BrindleExchange& exchange) {
  const ZVAutoAssetSetEntries& entries = client.autoAssetEntries();
  if (!entries || entries->empty()) {
    return refusal(ZVAutoAssetErrorSetEmptyEntriesNotValid, "the set has no entries");
  }
  Assets assets;
  for (const Ref<ZVAutoAssetSetEntry>& entry : *entries) {
    assets.push_back(findNewest(fixture_, entry->assetSelector));
    if (assets.back() == nullptr) {
      return refusal(ZVAutoAssetErrorSomeContentNotAvailable, "no asset fits one of the entries");
    }
  }

  const auto [status, isNew] = provide(set, assets, entries);
  if (isNew) {
    reportProgress(exchange, *status, assets);
  }
  locks_.lock(keyFor(client, status->latestDownloadedAtomicInstance, desire.desireReason()),
              desire.clientAssetSetPolicy());
  Dictionary payload = found(status);
  payload.set("sandboxExtensionKey", getRepositoryPath(kRepositoryRoot));
  payload.set("sandboxExtensionPathKey", getRepositoryPath(kRepositoryRoot));
  return {payload};
}

std::pair<Ref<ZVAutoAssetSetStatus>, bool> SetScript::provide(
    const SetName& set, const Assets& assets, const ZVAutoAssetSetEntries& entries) {
  const std::lock_guard lock(mutex_);
  Instance& latest = latest_[set];
  if (latest.assets == assets) {
    return {latest.status, false};
  }
  std::vector<SetAsset> content;
  for (const FixtureAsset* asset : assets) {
    content.push_back({.assetType = asset->assetType,
                       .assetSpecifier = asset->specifier,
                       .assetVersion = asset->version,
                       .files = {{kContentFileName, asset->content}}});
  }
  latest = {assets, LockFiles(set.first, set.second).publish(Uuid::random().text(), content)};
  latest.status->configuredAssetEntries = entries;
  return {latest.status, true};
}

Answer SetScript::currentStatus(const SetName& set) const {
  const std::lock_guard lock(mutex_);
  const auto known = latest_.find(set);
  if (known == latest_.end()) {
    return refusal(ZVAutoAssetErrorSetIdentifierNotFound, "the set has never been locked");
  }
  return {found(known->second.status)};
}

}  // namespace orvane::standin
