#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orvane/autoasset/records/selector.h"
#include "orvane/export.h"
#include "orvane/platform/object/data.h"
#include "orvane/platform/object/error.h"

namespace orvane {

/// Its one code, 1, says that a call did not get through; any underlying error tells why.
inline constexpr std::string_view kManifestStorageErrorDomain = "ManifestStorageServiceErrorDomain";

/// Keeps the signed manifests of secure assets, through a privileged service. Safe on any thread.
class ORVANE_EXPORT ZVSecureManifestStorage final {
 public:
  static Ref<ZVSecureManifestStorage> init();

  /// @name Calls to the service
  /// Each opens a connection of its own and waits for the answer, without a time-out. `error`
  /// receives the service's error unchanged, one of kManifestStorageErrorDomain, or null.
  /// @{
  bool storeManifest(const Data& manifest, const Data& infoPlist,
                     Ref<Error>* error = nullptr) const;
  bool stageManifest(const Data& manifest, const Data& infoPlist,
                     Ref<Error>* error = nullptr) const;
  /// A null selector counts as one that names nothing.
  bool commitStagedManifestsForSelectors(const std::vector<Ref<ZVAutoAssetSelector>>& selectors,
                                         Ref<Error>* error = nullptr) const;
  bool invalidateManifestForAssetType(std::string_view assetType, std::string_view specifier,
                                      Ref<Error>* error = nullptr) const;
  /// @}

  /// @name Where a manifest lies
  /// Always inside the repository. The file itself is not looked at.
  /// @{
  std::string manifestPathForAssetType(std::string_view assetType,
                                       std::string_view specifier) const;
  std::string stagedManifestPathForAssetType(std::string_view assetType,
                                             std::string_view specifier) const;
  /// @}
};

}  // namespace orvane
