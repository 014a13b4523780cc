#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "orvane/autoasset/sets/atomic_entry.h"
#include "orvane/autoasset/sets/entry.h"
#include "orvane/autoasset/sets/notifications.h"
#include "orvane/autoasset/sets/policy.h"
#include "orvane/autoasset/sets/progress.h"
#include "orvane/export.h"
#include "orvane/platform/object/error.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// The changeable properties of a ZVAutoAssetSetStatus, and the arguments of its initialiser.
struct ZVAutoAssetSetStatusFields {
  ZVAutoAssetSetEntries configuredAssetEntries;
  std::optional<std::vector<std::string>> atomicInstancesDownloaded;

  /// @name The catalogue that the set was last checked against
  /// @{
  OptionalString catalogCachedAssetSetID;
  std::optional<Url> catalogDownloadedFromLive;
  std::optional<Date> catalogLastTimeChecked;
  std::optional<Date> catalogPostedDate;
  /// @}

  OptionalString newerAtomicInstanceDiscovered;
  ZVAutoAssetSetAtomicEntries newerDiscoveredAtomicEntries;

  /// The instance that a lock takes.
  OptionalString latestDownloadedAtomicInstance;
  bool latestDownloadedAtomicInstanceFromPreSUStaging = false;
  ZVAutoAssetSetAtomicEntries latestDowloadedAtomicInstanceEntries;

  /// @name Only for the process that assigns them
  /// The initialiser does not store these two, and they are neither archived, copied nor printed.
  /// @{
  OptionalString previouslyVendedLockedAtomicInstance;
  std::optional<Dictionary> allDownloadedAtomicInstanceEntries;
  /// @}

  /// @name The catalogue that the downloaded instance came from
  /// @{
  OptionalString downloadedCatalogCachedAssetSetID;
  std::optional<Url> downloadedCatalogDownloadedFromLive;
  std::optional<Date> downloadedCatalogLastTimeChecked;
  std::optional<Date> downloadedCatalogPostedDate;
  /// @}

  Ref<ZVAutoAssetSetNotifications> currentNotifications;
  Ref<ZVAutoAssetSetPolicy> currentNeedPolicy;
  Ref<ZVAutoAssetSetPolicy> schedulerPolicy;
  Ref<ZVAutoAssetSetPolicy> stagerPolicy;

  bool haveReceivedLookupResponse = false;
  bool vendingAtomicInstanceForConfiguredEntries = false;
  bool downloadUserInitiated = false;
  /// A status hides this member behind its accessors.
  Ref<ZVAutoAssetSetProgress> downloadProgress;
  std::int64_t downloadedNetworkBytes = 0;
  std::int64_t downloadedFilesystemBytes = 0;

  /// For each lock reason, a dictionary of the number of its locks on each atomic instance.
  std::optional<Dictionary> currentLockUsage;
  /// Arrays of ZVAutoAssetSelector, under keys that the service chooses.
  std::optional<Dictionary> selectorsForStaging;

  Ref<Error> availableForUseError;
  /// Why no newer version can be had.
  Ref<Error> newerVersionError;
};

/// Everything that the service reports about one set of one client domain. Apart from the download
/// progress, nothing may be changed while another thread reads it.
class ORVANE_EXPORT ZVAutoAssetSetStatus final : public Record<ZVAutoAssetSetStatus>,
                                                 public ZVAutoAssetSetStatusFields {
 public:
  using Fields = ZVAutoAssetSetStatusFields;

  static Ref<ZVAutoAssetSetStatus> initStatusForClientDomain(OptionalString clientDomainName,
                                                             OptionalString assetSetIdentifier,
                                                             Fields fields = {});

  /// The path of an instance's lock file, or of the set's latest file for none. Punctuation in the
  /// domain and the set identifier becomes "_"; the instance is taken as it is. Nothing is checked.
  static std::string shortTermLockFilename(const OptionalString& clientDomainName,
                                           const OptionalString& assetSetIdentifier,
                                           const OptionalString& setAtomicInstance);

  /// @name Texts of the two dictionaries
  /// None when the status, or its dictionary, is absent.
  /// @{
  static OptionalString newCurrentLockUsageSummary(const Ref<ZVAutoAssetSetStatus>& status);
  static OptionalString newCurrentLockUsageDetailed(const Ref<ZVAutoAssetSetStatus>& status);
  static OptionalString newSelectorsForStagingSummary(const Ref<ZVAutoAssetSetStatus>& status);
  /// @}

  const OptionalString& clientDomainName() const { return clientDomainName_; }
  const OptionalString& assetSetIdentifier() const { return assetSetIdentifier_; }

  /// Safe on any thread, like its setter.
  Ref<ZVAutoAssetSetProgress> downloadProgress() const;
  void setDownloadProgress(Ref<ZVAutoAssetSetProgress> progress);

  /// The copy has notifications, policies and progress of its own, and shares entries and errors.
  Ref<ZVAutoAssetSetStatus> copy() const;

  std::string summary() const;
  /// One line for each archived property.
  std::string description() const override;

 private:
  void code(Coder& coder) override;

  OptionalString clientDomainName_;
  OptionalString assetSetIdentifier_;
  mutable std::mutex progressMutex_;
};

}  // namespace orvane
