#include "standin/auto_asset_script.h"

#include "autoasset/client/operations.h"
#include "catalogue/support/paths.h"
#include "orvane/autoasset/records/info_desire.h"
#include "orvane/autoasset/records/info_end.h"
#include "orvane/autoasset/records/info_found.h"
#include "orvane/autoasset/records/info_instance.h"
#include "orvane/platform/object/format.h"

namespace orvane::standin {
namespace {

std::string folderOf(const FixtureAsset& asset) {
  return formatText("%@/auto/%@/AssetData", getRepositoryPath(kRepositoryRoot),
                    asset.fullSelector()->persistedEntryID());
}

}  // namespace

Answer AutoAssetScript::answer(const BrindleExchange& exchange) {
  const auto sender = exchange.payload<ZVAutoAssetInfoInstance>("instance");
  const FixtureAsset* asset =
      sender ? findNewest(fixture_, sender->clientAssetSelector()) : nullptr;
  if (asset == nullptr) {
    return refusal(ZVAutoAssetErrorNoVersionFound, "no asset fits the selector");
  }
  const auto keyFor = [&](const OptionalString& reason) {
    return LockKey{asset->assetType, folderOf(*asset), sender->autoAssetClientName(), reason};
  };
  const auto desire = exchange.payload<ZVAutoAssetInfoDesire>("desire");
  const auto end = exchange.payload<ZVAutoAssetInfoEnd>("end");
  const std::string& name = exchange.name();

  if (name == client::kCurrentStatus.request) {
    return {found(*asset)};
  }
  if (name == client::kLockContent.request && desire) {
    download(*asset, exchange);
    locks_.lock(keyFor(desire->desireReason()), sender->clientProcessName(),
                sender->clientProcessID(), desire->clientAssetPolicy());
    Dictionary payload = found(*asset);
    payload.set("desire", desire);
    payload.set("sandboxExtensionKey", folderOf(*asset));
    payload.set("sandboxExtensionPathKey", folderOf(*asset));
    return {payload};
  }
  if (name == client::kContinueLockUsage.request && desire) {
    return locks_.continueLock(keyFor(desire->desireReason()));
  }
  if (name == client::kEndLockUsage.request && end) {
    return locks_.endLock(keyFor(end->endLockReason()));
  }
  return notServed(name);
}

Ref<ZVAutoAssetControlStatisticsBySize> AutoAssetScript::totalDownloaded() const {
  auto total = ZVAutoAssetControlStatisticsBySize::init();
  const std::lock_guard lock(mutex_);
  for (const FixtureAsset* asset : downloaded_) {
    ++total->fullAssets;
    total->fullBytes += asset->size();
  }
  return total;
}

void AutoAssetScript::download(const FixtureAsset& asset, const BrindleExchange& exchange) {
  if (isDownloaded(asset)) {
    return;
  }
  const auto report = [&](std::int64_t written) {
    const auto progress = ZVAutoAssetProgress::init();
    progress->totalExpectedBytes = asset.size();
    progress->totalWrittenBytes = written;
    exchange.progress(ZVAutoAssetStatus::initWithAssetSelector(
        {.assetSelector = asset.fullSelector(), .downloadProgress = progress}));
  };
  installContent(stageContent(asset, report), folderOf(asset));
  const std::lock_guard lock(mutex_);
  downloaded_.insert(&asset);
}

bool AutoAssetScript::isDownloaded(const FixtureAsset& asset) const {
  const std::lock_guard lock(mutex_);
  return downloaded_.contains(&asset);
}

Dictionary AutoAssetScript::found(const FixtureAsset& asset) const {
  const Dictionary attributes = asset.attributes();
  const auto status = ZVAutoAssetStatus::initWithAssetSelector(
      {.assetSelector = asset.fullSelector(), .newerVersionAttributes = attributes});
  std::optional<Url> content;
  if (isDownloaded(asset)) {
    status->availableForUseAttributes = attributes;
    status->downloadedFilesystemBytes = asset.size();
    content = Url::fileUrl(folderOf(asset), /*isDirectory=*/true);
  }
  return {{"found", ZVAutoAssetInfoFound::initForSelector(status->assetSelector, content,
                                                          attributes, status)}};
}

}  // namespace orvane::standin
