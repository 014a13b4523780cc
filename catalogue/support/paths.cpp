#include "catalogue/support/paths.h"

#include "catalogue/support/log.h"
#include "catalogue/support/naming.h"
#include "platform/object/text.h"
#include "platform/system/root.h"

namespace orvane {
namespace {

OptionalString repositoryForState(ZVAssetState state, const OptionalString& defaultRepository) {
  switch (state) {
    case ZVRequiredByOs:
      return getRepositoryPath("/System/Library/DavodiD2/PreinstalledDavodiD2/RequiredByOs");
    case ZVInstalledWithOs:
      return getRepositoryPath("/System/Library/DavodiD2/PreinstalledDavodiD2/InstallWithOs");
    default:
      return defaultRepository;
  }
}

std::nullopt_t noLocation(std::string_view record) {
  catalogueLog().write(LogLevel::kError, record);
  return std::nullopt;
}

}  // namespace

std::string getRepositoryPath(std::string_view path) { return rootedPath(path); }

bool isSafeInFileName(std::string_view text) {
  return text.find('/') == std::string_view::npos && text.find('\0') == std::string_view::npos;
}

std::optional<Url> getLocalUrlFromTypeAndIdGivenDefaultRepoWithPurpose(
    const OptionalString& assetType, const OptionalString& assetId, ZVAssetState state,
    const OptionalString& defaultRepository, const Value& purpose) {
  if (!assetType) {
    return noLocation("Attempting to get local url with nil asset type");
  }
  if (!assetId) {
    return noLocation("Attempting to get local url with nil asset id");
  }
  if (!isSafeInFileName(*assetType)) {
    return noLocation("Attempting to get local URL with asset-type that could not be normalized");
  }
  if (!isSafeInFileName(*assetId)) {
    return noLocation("Attempting to get local url with an asset id that is not a file name");
  }
  const OptionalString repository = repositoryForState(state, defaultRepository);
  if (!repository) {
    return noLocation(
        "Attempting to get local url with nil default repo for a non preinstalled asset");
  }

  std::string path = appendingPathComponent(*repository, *normalizedAssetType(assetType));
  if (const OptionalString folder = purposeDirectoryName(purpose)) {
    path = appendingPathComponent(path, *folder);
  }
  path = appendingPathComponent(path, formatText("%@.%@", assetId, "asset"));
  return Url::fileUrl(appendingPathComponent(path, "AssetData"), /*isDirectory=*/true);
}

}  // namespace orvane
