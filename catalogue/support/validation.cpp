#include "catalogue/support/validation.h"

#include <cstddef>
#include <string_view>

namespace orvane {
namespace {

constexpr std::string_view kAssetTypePrefix = "com.torvex.Orvane.";

/// The set of every character but a few.
struct AllExcept {
  std::string_view characters;
};

constexpr AllExcept assetTypeDisallowedCharacterSet() {
  return {"0123456789.abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_-"};
}

constexpr AllExcept assetIdDisallowedCharacterSet() { return {"0123456789abcdefABCDEF"}; }

constexpr AllExcept purposeDisallowedCharacterSet() {
  return {"0123456789-abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"};
}

/// Only ASCII is ever allowed, so counting bytes is counting characters.
bool fits(std::string_view text, AllExcept disallowed, std::size_t least,
          std::size_t most = std::string_view::npos) {
  return text.size() >= least && text.size() <= most &&
         text.find_first_not_of(disallowed.characters) == std::string_view::npos;
}

}  // namespace

bool isWellFormedAssetType(const Value& assetType) {
  const std::string_view text = assetType.text();
  return text.starts_with(kAssetTypePrefix) && text.find("..") == std::string_view::npos &&
         fits(text, assetTypeDisallowedCharacterSet(), kAssetTypePrefix.size() + 1);
}

bool isWellFormedAssetId(const Value& assetId) {
  return fits(assetId.text(), assetIdDisallowedCharacterSet(), 20, 60);
}

bool isWellFormedPurpose(const Value& purpose) {
  return !purpose.isPresent() || fits(purpose.text(), purposeDisallowedCharacterSet(), 1, 60);
}

const Set& suAssetTypes() {
  static const auto& types = *new Set{
      "com.torvex.Orvane.SoftwareUpdate",
      "com.torvex.Orvane.QuoppSoftwareUpdate",
      "com.torvex.Orvane.Tallowmere.UpdateBrain",
      "com.torvex.Orvane.SoftwareUpdateDocumentation",
      "com.torvex.Orvane.CadrySoftwareUpdateDocumentation",
      "com.torvex.Orvane.MendlitUpdateBrain",
      "com.torvex.Orvane.MendlitUpdate",
      "com.torvex.Orvane.KelSoftwareUpdate",
      "com.torvex.Orvane.KelQuoppSoftwareUpdate",
      "com.torvex.Orvane.Tallowmere.KelUpdateBrain",
      "com.torvex.Orvane.OrvaneBrain",
      "com.torvex.Orvane.ZebSoftwareUpdate",
      "com.torvex.Orvane.KelMendlitUpdate",
  };
  return types;
}

bool ZVIsWellFormedAssetType(const Value& assetType) { return isWellFormedAssetType(assetType); }

bool ZVIsWellFormedAssetId(const Value& assetId) { return isWellFormedAssetId(assetId); }

bool ZVIsWellFormedPurpose(const Value& purpose) { return isWellFormedPurpose(purpose); }

}  // namespace orvane
