/*
 * Publishes and removes the atomic instances of one set on disk. Publishing writes the content,
 * then the lock file that describes it, and last the latest link, so whoever follows that link
 * finds a finished instance. Removal first needs an exclusive lock on the lock file and gives way
 * to anyone who holds a shared one. Objects keep only the two names; everything else is in the
 * file system.
 */
#include "standin/lock_files.h"

#include <fcntl.h>
#include <sys/file.h>

#include <filesystem>
#include <stdexcept>
#include <utility>

#include "autoasset/sets/lock_file_status.h"
#include "catalogue/support/paths.h"
#include "orvane/platform/object/format.h"
#include "platform/system/files.h"
#include "standin/persisted_state.h"

namespace orvane::standin {
namespace {

namespace fs = std::filesystem;

void writePropertyList(const fs::path& path, const Dictionary& content) {
  fs::create_directories(path.parent_path());
  if (Ref<Error> error; !writePropertyListFile(path, content, &error)) {
    throw std::runtime_error(error->description());
  }
}

// Lays out one asset as type/specifier beneath the instance and returns the entry that points at
// its content. A default SetAsset ends up in "example/AssetData", a secure one in
// "example/.AssetData".
Ref<ZVAutoAssetSetAtomicEntry> writeContent(const fs::path& instanceFolder, const SetAsset& asset) {
  const fs::path folder = instanceFolder / asset.assetType / asset.assetSpecifier;
  const fs::path content = folder / (asset.isSecure ? ".AssetData" : "AssetData");
  const Dictionary attributes{{"AssetSpecifier", asset.assetSpecifier},
                              {"AssetVersion", asset.assetVersion}};
  // Made even if the asset has no files, so that the folder in the entry's URL exists.
  fs::create_directories(content);
  for (const auto& [name, text] : asset.files) {
    if (Ref<Error> error; !replaceFile(content / name, Data(text), &error)) {
      throw std::runtime_error(error->description());
    }
  }
  writePropertyList(folder / "Info.plist", attributes);
  // A secure asset carries the same attributes a second time, within its content.
  if (asset.isSecure) {
    writePropertyList(content / "System/Library/Baseworks/RestoreVersion.plist", attributes);
  }
  return ZVAutoAssetSetAtomicEntry::initWithFullAssetSelector(
      ZVAutoAssetSelector::initForAssetType(asset.assetType, asset.assetSpecifier,
                                            asset.assetVersion),
      asset.assetSpecifier, Url::fileUrl(content.string(), /*isDirectory=*/true), attributes,
      /*inhibitedFromEmergencyRemoval=*/false);
}

}  // namespace

LockFiles::LockFiles(std::string clientDomainName, std::string assetSetIdentifier)
    : clientDomainName_(std::move(clientDomainName)),
      assetSetIdentifier_(std::move(assetSetIdentifier)) {}

std::string LockFiles::path(const OptionalString& instance) const {
  return ZVAutoAssetSetStatus::shortTermLockFilename(clientDomainName_, assetSetIdentifier_,
                                                     instance);
}

Ref<ZVAutoAssetSetStatus> LockFiles::publish(const std::string& instance,
                                             const std::vector<SetAsset>& assets) const {
  auto status =
      ZVAutoAssetSetStatus::initStatusForClientDomain(clientDomainName_, assetSetIdentifier_);
  // The status names this instance alone, whatever was published before: after "1" and then "2",
  // the file of "2" lists only "2".
  status->atomicInstancesDownloaded = std::vector{instance};
  status->latestDownloadedAtomicInstance = instance;
  // Creates the list even when `assets` is empty, so the status then holds an empty list, not
  // none.
  auto& entries = status->latestDowloadedAtomicInstanceEntries.emplace();
  for (const SetAsset& asset : assets) {
    entries.push_back(writeContent(contentFolder(instance), asset));
  }
  write(instance, status);
  makeLatest(instance);
  return status;
}

void LockFiles::write(const std::string& instance, const Ref<ZVAutoAssetSetStatus>& status) const {
  if (Ref<Error> error; !writePersistedState(path(instance), sets::kLockFilePolicyVersion,
                                             {{sets::kLockFileStatusKey, status}}, &error)) {
    throw std::runtime_error(error->description());
  }
}

void LockFiles::makeLatest(const std::string& instance) const {
  // A symbolic link cannot be created over an existing name, so it is made beside the latest file
  // and renamed over it. The random suffix keeps concurrent callers from colliding.
  const std::string temporary = path() + "." + Uuid::random().text();
  // The target is a bare file name, which resolves from the link's own folder, so both files must
  // lie in the same one.
  fs::create_symlink(fs::path(path(instance)).filename(), temporary);
  fs::rename(temporary, path());
}

Descriptor LockFiles::tryExclusiveLock(const std::string& instance) const {
  // Without O_CREAT a missing file yields a closed descriptor and no new file. Read access is
  // enough for flock().
  Descriptor file(open(path(instance).c_str(), O_RDONLY | O_CLOEXEC));
  // LOCK_NB fails at once instead of waiting. Closing the file then gives callers one test,
  // isOpen(), for both a missing and a locked file.
  if (file.isOpen() && flock(file.number(), LOCK_EX | LOCK_NB) != 0) {
    file.close();
  }
  return file;
}

bool LockFiles::tryRemove(const std::string& instance) const {
  const Descriptor exclusive = tryExclusiveLock(instance);
  if (exclusive.isOpen()) {
    // `exclusive` stays locked until the function returns, which covers both deletions. The lock
    // file goes first, so nobody can newly open it while the content is disappearing.
    fs::remove(path(instance));
    fs::remove_all(contentFolder(instance));
  }
  // False also when there was no lock file, in which case the content is left alone.
  return exclusive.isOpen();
}

std::string LockFiles::contentFolder(const std::string& instance) const {
  return formatText("%@/sets/%@/%@/%@", getRepositoryPath(kRepositoryRoot), clientDomainName_,
                    assetSetIdentifier_, instance);
}

}  // namespace orvane::standin
