#include "standin/catalogue_script.h"

#include <algorithm>
#include <filesystem>

#include "catalogue/channel/command.h"
#include "catalogue/channel/progress_registry.h"
#include "catalogue/support/paths.h"
#include "orvane/catalogue/identity/asset_id.h"
#include "orvane/platform/archive/archive.h"
#include "platform/system/root.h"

namespace orvane::standin {
namespace {

Dictionary result(const Value& code) { return {{"Result", code}}; }

/// A filter passes when the attribute prints as one of its strings, or is missing and it has a
/// null.
bool passes(const Dictionary& attributes, const Value& filter) {
  const Value& attribute = attributes[filter["queryKey"].text()];
  const Value wanted = attribute.isPresent() ? Value(attribute.description()) : Value(Null());
  const Array* values = filter["queryValue"].array();
  return values != nullptr && std::ranges::find(*values, wanted) != values->end();
}

bool isInPopulation(ZVAssetState state, std::int64_t population) {
  switch (population) {
    case ZVInstalledOnly:
      return state == ZVInstalled;
    case ZVCatalogButNotInstalledOnly:
      return state != ZVInstalled;
    case ZVPreinstalledOnly:
    case ZVStrictlyObsoleteOnly:
      return false;
    default:
      return true;
  }
}

}  // namespace

CatalogueScript::CatalogueScript(const Fixture& fixture) {
  for (const FixtureAsset& asset : fixture) {
    const Dictionary attributes = asset.attributes();
    entries_.push_back(
        {asset, attributes, ZVGetAssetIdFromDict(asset.assetType, attributes).value()});
  }
  for (const Entry& entry : entries_) {
    entryByTypeAndId_[{entry.asset.assetType, entry.assetId}] = &entry;
  }
}

void CatalogueScript::operator()(const Request& request) { request.reply(answer(request)); }

Dictionary CatalogueScript::answer(const Request& request) {
  const Dictionary message = request.message();
  const auto named = entryByTypeAndId_.find({message["AssetType"], message["AssetId"]});
  const Entry* entry = named != entryByTypeAndId_.end() ? named->second : nullptr;

  switch (message["messageAction"].integerValue()) {
    case ZV_QUERY_ASSET_TYPE:
      return query(message);
    case ZV_QUERY_INSTALLED_IDS:
      return installedIds(message["AssetType"]);
    case ZV_DOWNLOAD_METADATA:
      return result(downloadCatalogue(message["AssetType"]));
    case ZV_DOWNLOAD_ASSET:
      return result(entry != nullptr ? download(*entry, message["Purpose"], request)
                                     : ZVDownloadAssetNoLongerInCatalog);
    case ZV_PURGE_ASSET:
      return result(entry != nullptr ? purge(*entry) : ZVPurgeAssetDidntExist);
    case ZV_CANCEL_DOWNLOAD:
      return result(ZVCancelWasNotDownloading);
    case ZV_REFRESH_ASSET_STATE:
      return {{"Result", ZVOperationSuccessful},
              {"StateResult", entry != nullptr ? stateOf(*entry) : ZVUnknown}};
    case ZV_UPDATE_CLIENT_USAGE:
      return entry != nullptr ? localPath(*entry) : result(ZVOperationFailed);
    case ZV_GET_SANDBOX_EXTENSION:
      return {{"Result", ZVOperationSuccessful}, {"sandboxExtensionKey", rootedPath("/")}};
    case ZV_GET_ALLOW_NON_USER_INIT:
      return {{"Result", ZVOperationSuccessful}, {"allowNonUserInitiated", true}};
    case ZV_SPACE_CHECK:
      return result(ZVOperationSuccessful);
    default:
      // The same number is a failure in every other enumeration of results too.
      return result(ZVOperationUnknownResult);
  }
}

Dictionary CatalogueScript::query(const Dictionary& message) const {
  const Data* blob = message["QueryParams"].data();
  const Value filters = blob != nullptr ? unarchive(*blob, attributeClasses()) : Value();
  if (filters.array() == nullptr) {
    return result(ZVQueryFailed);
  }

  const Value& assetType = message["AssetType"];
  const std::int64_t population = message["returnAssetTypes"].integerValue();
  Array assets;
  for (const Entry& entry : entries_) {
    const auto passesFilter = [&](const Value& filter) { return passes(entry.attributes, filter); };
    if (entry.asset.assetType != assetType.text() ||
        !std::ranges::all_of(*filters.array(), passesFilter)) {
      continue;
    }
    if (const ZVAssetState state = stateOf(entry); isInPopulation(state, population)) {
      const Dictionary added{
          {"AssetType", assetType}, {"AssetId", entry.assetId}, {"AssetState", state}};
      assets.append(
          Dictionary{{"AssetProperties", entry.attributes}, {"AssetAddedProperties", added}});
    }
  }

  const Dictionary found{
      {"metaToFrameWork", Dictionary{{"lastTimeChecked", lastTimeChecked(assetType)}}},
      {"assetsToFrameWork", assets}};
  return {{"Result", ZVQuerySuccessful}, {"xmlData", archive(found)}};
}

Dictionary CatalogueScript::installedIds(const Value& assetType) const {
  std::vector<Value> identifiers;
  const std::lock_guard lock(mutex_);
  for (const Entry* entry : installed_) {
    if (entry->asset.assetType == assetType.text()) {
      identifiers.emplace_back(entry->assetId);
    }
  }
  return {{"Result", ZVQuerySuccessful},
          {"QueryAssetIdsResponse",
           archive(Dictionary{{"QueryAssetIds", Set(std::move(identifiers))}})}};
}

Dictionary CatalogueScript::localPath(const Entry& entry) const {
  return {{"Result", ZVOperationSuccessful},
          {"localAssetPath", folderOf(entry)},
          {"assetDataExistsPosNeg", stateOf(entry) == ZVInstalled ? 1 : -1}};
}

ZVDownloadResult CatalogueScript::downloadCatalogue(const Value& assetType) {
  if (std::ranges::none_of(entries_, [&](const Entry& entry) {
        return entry.asset.assetType == assetType.text();
      })) {
    return ZVDownloadNotFound;
  }
  const std::lock_guard lock(mutex_);
  lastTimeChecked_.set(assetType, Date::now());
  return ZVDownloadSuccessful;
}

ZVDownloadResult CatalogueScript::download(const Entry& entry, const Value& purpose,
                                           const Request& request) {
  if (stateOf(entry) == ZVInstalled) {
    return ZVDownloadAssetAlreadyInstalled;
  }
  const std::string task = taskDescriptorForDownload(entry.asset.assetType, entry.assetId, purpose);
  const std::string staged = stageContent(entry.asset, [&](std::int64_t written) {
    request.push({{"messageAction", ZV_UPDATE_DOWNLOAD_PROGRESS},
                  {"taskDescriptor", task},
                  {"TaskID", task},
                  {"TotalExpected", entry.asset.size()},
                  {"totalWritten", written}});
  });

  const std::lock_guard lock(mutex_);
  installContent(staged, folderOf(entry));
  installed_.insert(&entry);
  return ZVDownloadSuccessful;
}

ZVPurgeResult CatalogueScript::purge(const Entry& entry) {
  const std::lock_guard lock(mutex_);
  if (installed_.erase(&entry) == 0) {
    return ZVPurgeAssetDidntExist;
  }
  std::filesystem::remove_all(std::filesystem::path(folderOf(entry)).parent_path());
  return ZVPurgeSucceeded;
}

ZVAssetState CatalogueScript::stateOf(const Entry& entry) const {
  const std::lock_guard lock(mutex_);
  return installed_.contains(&entry) ? ZVInstalled : ZVNotPresent;
}

Value CatalogueScript::lastTimeChecked(const Value& assetType) const {
  const std::lock_guard lock(mutex_);
  return lastTimeChecked_.valueForKey(assetType);
}

std::string CatalogueScript::folderOf(const Entry& entry) {
  return getLocalUrlFromTypeAndIdGivenDefaultRepoWithPurpose(
             entry.asset.assetType, entry.assetId, ZVInstalled, getRepositoryPath(kRepositoryRoot))
      .value()
      .path();
}

}  // namespace orvane::standin
