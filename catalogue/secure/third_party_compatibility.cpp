#include "orvane/catalogue/secure/third_party_compatibility.h"

#include <charconv>

#include "catalogue/support/log.h"
#include "orvane/catalogue/commands/settings.h"

namespace orvane {
namespace {

/// From asset type to a dictionary with "CompatibilityVersionKey", a decimal number as a string,
/// and "OrganizationsKey", an array of those who may sign.
const Dictionary& _thirdPartyAssetTypeStorage() {
  static const auto& table = *new Dictionary;
  return table;
}

const Value& entryFor(const Value& assetType) {
  return _thirdPartyAssetTypeStorage().valueForKey(assetType);
}

}  // namespace

bool ZVThirdPartyCompatibility::isThirdPartyAssetType(const Value& assetType) {
  return entryFor(assetType).isPresent();
}

OptionalString ZVThirdPartyCompatibility::compatibilityVersionStringForAssetType(
    const Value& assetType) {
  return entryFor(assetType)["CompatibilityVersionKey"].string();
}

std::optional<double> ZVThirdPartyCompatibility::compatibilityVersionForAssetType(
    const Value& assetType) {
  const OptionalString text = compatibilityVersionStringForAssetType(assetType);
  if (!text) {
    return std::nullopt;
  }
  double version = 0;
  std::from_chars(text->data(), text->data() + text->size(), version);
  return version;
}

bool ZVThirdPartyCompatibility::permitThirdPartySigningForAssetType(const Value& assetType,
                                                                    Set* outOrganizations) {
  const Array* organizations = entryFor(assetType)["OrganizationsKey"].array();
  if (organizations == nullptr) {
    return false;
  }
  setOut(outOrganizations, Set(std::vector<Value>(organizations->begin(), organizations->end())));
  return true;
}

OptionalString ZVThirdPartyCompatibility::defaultThirdPartyServerURLForAssetType(
    const Value& assetType) {
  if (!isThirdPartyAssetType(assetType)) {
    return std::nullopt;
  }
  OptionalString url;
  if (const ZVOperationResult result = ZVGetServerUrl(assetType, &url);
      result != ZVOperationSuccessful) {
    ORVANE_LOG_ERROR(catalogueLog(), "Failed to retrieve server url for:(%@) from daemon. %ld",
                     assetType, result);
    return std::nullopt;
  }
  return url;
}

}  // namespace orvane
