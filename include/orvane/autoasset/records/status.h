#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "orvane/autoasset/records/notifications.h"
#include "orvane/autoasset/records/progress.h"
#include "orvane/autoasset/records/selector.h"
#include "orvane/export.h"
#include "orvane/platform/object/error.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// The properties of a ZVAutoAssetStatus, and the arguments of its initialiser.
struct ZVAutoAssetStatusFields {
  Ref<ZVAutoAssetSelector> assetSelector;
  Ref<ZVAutoAssetNotifications> notifications;
  /// Of the content that is downloaded; none when there is no such content.
  std::optional<Dictionary> availableForUseAttributes;
  /// Of a newer version that the service has found.
  std::optional<Dictionary> newerVersionAttributes;
  bool neverBeenLocked = false;
  bool downloadUserInitiated = false;
  /// Of the download in course. A status hides this member behind its accessors.
  Ref<ZVAutoAssetProgress> downloadProgress;
  std::int64_t downloadedNetworkBytes = 0;
  std::int64_t downloadedFilesystemBytes = 0;
  bool downloadedAsPatch = false;
  Ref<ZVAutoAssetSelector> patchedFromBaseSelector;
  std::int64_t patchedFromBaseFilesystemBytes = 0;
  bool patchingAttempted = false;
  /// The content was staged for a software update before it became available.
  bool stagedPriorToAvailable = false;
  OptionalString stagedFromOSVersion;
  OptionalString stagedFromBuildVersion;
  /// From lock reason to the number of locks held for it.
  std::optional<Dictionary> currentLockUsage;
  /// Why no content is available for use.
  Ref<Error> availableForUseError;
  Ref<Error> patchingAttemptError;
  /// Why the search for a newer version failed.
  Ref<Error> newerVersionError;
};

/// The service's report on one auto asset. Apart from the download progress, nothing may be changed
/// while another thread reads it. A value of the wrong class in its archive fails the whole decode.
class ORVANE_EXPORT ZVAutoAssetStatus final : public Record<ZVAutoAssetStatus>,
                                              public ZVAutoAssetStatusFields {
 public:
  using Fields = ZVAutoAssetStatusFields;

  static Ref<ZVAutoAssetStatus> initWithAssetSelector(Fields fields);

  /// As in "{reason:2,other:1}". None without a status, or when it has no lock usage.
  static OptionalString newCurrentLockUsageSummary(const Ref<ZVAutoAssetStatus>& status);

  /// Safe on any thread, like its setter.
  Ref<ZVAutoAssetProgress> downloadProgress() const;
  void setDownloadProgress(Ref<ZVAutoAssetProgress> progress);

  /// The copy has selectors, notifications and progress of its own, and shares the errors.
  Ref<ZVAutoAssetStatus> copy() const;

  /// Reads well-known entries of `availableForUseAttributes`, and touches nothing when that is
  /// absent. The format defaults to "Rillpak"; the prerequisite builds are joined by ",".
  void getAvailableForUseAttributesAssetFormat(OptionalString* assetFormat,
                                               OptionalString* assetBuild,
                                               OptionalString* minOSVersion,
                                               OptionalString* maxOSVersion,
                                               OptionalString* prerequisiteBuilds) const;

  std::string summary() const;
  /// One line for each property.
  std::string description() const override;
  Dictionary newSummaryDictionary() const;

 private:
  void code(Coder& coder) override;

  mutable std::mutex progressMutex_;
};

}  // namespace orvane
