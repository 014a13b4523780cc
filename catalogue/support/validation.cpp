#include "catalogue/support/validation.h"

#include <cstddef>
#include <string_view>

namespace orvane {
namespace {

constexpr std::string_view kAssetTypePrefix = "com.torvex.Orvane.";

constexpr std::string_view kAssetTypeCharacters =
    "0123456789.abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_-";
constexpr std::string_view kAssetIdCharacters = "0123456789abcdefABCDEF";
constexpr std::string_view kPurposeCharacters =
    "0123456789-abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

/// The characters are all ASCII, so counting bytes is counting characters.
bool consistsOf(std::string_view text, std::string_view characters, std::size_t least,
                std::size_t most = std::string_view::npos) {
  return text.size() >= least && text.size() <= most &&
         text.find_first_not_of(characters) == std::string_view::npos;
}

}  // namespace

bool isWellFormedAssetType(const Value& assetType) {
  const std::string_view text = assetType.text();
  return text.starts_with(kAssetTypePrefix) && text.find("..") == std::string_view::npos &&
         consistsOf(text, kAssetTypeCharacters, kAssetTypePrefix.size() + 1);
}

bool isWellFormedAssetId(const Value& assetId) {
  return consistsOf(assetId.text(), kAssetIdCharacters, 20, 60);
}

bool isWellFormedPurpose(const Value& purpose) {
  return !purpose.isPresent() || consistsOf(purpose.text(), kPurposeCharacters, 1, 60);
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
