/*
 * Holds the state of one asset set as a block of fields plus the two names that identify it, and
 * creates, copies and codes it. New objects and copies both pass through
 * initStatusForClientDomain(), which clears two of the fields. progressMutex_ guards the reference
 * to the download progress, which may be replaced while others read it, so the accessors, copy()
 * and code() all take it.
 */
#include "orvane/autoasset/sets/status.h"

#include <utility>

#include "autoasset/records/record_text.h"
#include "autoasset/sets/lock_file_path.h"

namespace orvane {

Ref<ZVAutoAssetSetStatus> ZVAutoAssetSetStatus::initStatusForClientDomain(
    OptionalString clientDomainName, OptionalString assetSetIdentifier, Fields fields) {
  auto status = std::make_shared<ZVAutoAssetSetStatus>();
  static_cast<Fields&>(*status) = std::move(fields);
  // These two never come in through this function, whatever the caller's fields hold, and since
  // copy() ends here, a copy lacks them too. code() leaves them out as well.
  status->previouslyVendedLockedAtomicInstance.reset();
  status->allDownloadedAtomicInstanceEntries.reset();
  status->clientDomainName_ = std::move(clientDomainName);
  status->assetSetIdentifier_ = std::move(assetSetIdentifier);
  return status;
}

std::string ZVAutoAssetSetStatus::shortTermLockFilename(const OptionalString& clientDomainName,
                                                        const OptionalString& assetSetIdentifier,
                                                        const OptionalString& setAtomicInstance) {
  return sets::lockFilePath({clientDomainName, assetSetIdentifier}, setAtomicInstance);
}

Ref<ZVAutoAssetSetProgress> ZVAutoAssetSetStatus::downloadProgress() const {
  const std::lock_guard lock(progressMutex_);
  // The qualified name reaches the field, which the method of the same name hides.
  return Fields::downloadProgress;
}

void ZVAutoAssetSetStatus::setDownloadProgress(Ref<ZVAutoAssetSetProgress> progress) {
  const std::lock_guard lock(progressMutex_);
  // After the swap the parameter holds the old progress. The guard is a local and is destroyed
  // before the parameters, so the old object is let go outside the lock.
  Fields::downloadProgress.swap(progress);
}

Ref<ZVAutoAssetSetStatus> ZVAutoAssetSetStatus::copy() const {
  std::unique_lock lock(progressMutex_);
  // Copying the fields reads the progress reference, hence the lock. The duplicates are made
  // afterwards from this local copy, so the lock is held only briefly.
  Fields fields = *this;
  lock.unlock();

  fields.currentNotifications = copyOfRecord(fields.currentNotifications);
  fields.downloadProgress = copyOfRecord(fields.downloadProgress);
  // Copying the fields only shared the policy objects; each is replaced by a duplicate, so that
  // changing a policy of the copy leaves the original alone. A missing policy stays missing.
  for (auto* policy : {&fields.currentNeedPolicy, &fields.schedulerPolicy, &fields.stagerPolicy}) {
    if (*policy) {
      *policy = std::make_shared<ZVAutoAssetSetPolicy>(**policy);
    }
  }
  return initStatusForClientDomain(clientDomainName_, assetSetIdentifier_, std::move(fields));
}

void ZVAutoAssetSetStatus::code(Coder& coder) {
  // The progress field is read directly below, because downloadProgress() would lock this same
  // mutex again.
  const std::lock_guard lock(progressMutex_);
  coder.field("clientDomainName", clientDomainName_);
  coder.field("assetSetIdentifier", assetSetIdentifier_);
  coder.field("configuredAssetEntries", configuredAssetEntries);
  coder.field("atomicInstancesDownloaded", atomicInstancesDownloaded);
  coder.field("catalogCachedAssetSetID", catalogCachedAssetSetID);
  coder.field("catalogDownloadedFromLive", catalogDownloadedFromLive);
  coder.field("catalogLastTimeChecked", catalogLastTimeChecked);
  coder.field("catalogPostedDate", catalogPostedDate);
  coder.field("newerAtomicInstanceDiscovered", newerAtomicInstanceDiscovered);
  coder.field("newerDiscoveredAtomicEntries", newerDiscoveredAtomicEntries);
  coder.field("latestDownloadedAtomicInstance", latestDownloadedAtomicInstance);
  coder.field("latestDownloadedAtomicInstanceFromPreSUStaging",
              latestDownloadedAtomicInstanceFromPreSUStaging);
  coder.field("latestDowloadedAtomicInstanceEntries", latestDowloadedAtomicInstanceEntries);
  coder.field("downloadedCatalogCachedAssetSetID", downloadedCatalogCachedAssetSetID);
  coder.field("downloadedCatalogDownloadedFromLive", downloadedCatalogDownloadedFromLive);
  coder.field("downloadedCatalogLastTimeChecked", downloadedCatalogLastTimeChecked);
  coder.field("downloadedCatalogPostedDate", downloadedCatalogPostedDate);
  coder.field("currentNotifications", currentNotifications);
  coder.field("currentNeedPolicy", currentNeedPolicy);
  coder.field("schedulerPolicy", schedulerPolicy);
  coder.field("stagerPolicy", stagerPolicy);
  coder.field("haveReceivedLookupResponse", haveReceivedLookupResponse);
  coder.field("vendingAtomicInstanceForConfiguredEntries",
              vendingAtomicInstanceForConfiguredEntries);
  coder.field("downloadUserInitiated", downloadUserInitiated);
  coder.field("downloadProgress", Fields::downloadProgress);
  coder.field("downloadedNetworkBytes", downloadedNetworkBytes);
  coder.field("downloadedFilesystemBytes", downloadedFilesystemBytes);
  coder.field("currentLockUsage", currentLockUsage, classes<Dictionary, std::string, Number>());
  coder.field("selectorsForStaging", selectorsForStaging,
              classes<Dictionary, Array, ZVAutoAssetSelector, std::string>());
  coder.field("availableForUseError", availableForUseError);
  coder.field("newerVersionError", newerVersionError);
}

}  // namespace orvane
