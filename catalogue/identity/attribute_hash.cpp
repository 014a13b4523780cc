#include "catalogue/identity/attribute_hash.h"

#include <algorithm>

#include "orvane/catalogue/identity/asset_id.h"
#include "platform/object/text.h"

namespace orvane {
namespace {

std::string _ZVBufferToHexString(std::span<const std::uint8_t> bytes) { return hexText(bytes); }

OptionalString _OrvaneHashAssetData(const OptionalString& assetType, const Value& attributes,
                                    const KeyFilter& filter) {
  return _OrvaneHashAssetDataOptCompatibility(
      assetType, attributes, {.algorithm = ZVMeasurementHashAlgorithmSHA1, .isLegacy = true},
      filter);
}

OptionalString _OrvaneHashAssetDataNoLegacy(const OptionalString& assetType,
                                            const Value& attributes, const KeyFilter& filter) {
  return _OrvaneHashAssetDataOptCompatibility(
      assetType, attributes, {.algorithm = ZVMeasurementHashAlgorithmSHA1, .isLegacy = false},
      filter);
}

}  // namespace

AttributeKeys attributesInDownloadContent() {
  static constexpr std::string_view kKeys[] = {"_DownloadSize", "_Measurement",
                                               "_Measurement-SHA256", "_MeasurementAlgorithm"};
  return kKeys;
}

AttributeKeys attributesInDownloadUrl() {
  static constexpr std::string_view kKeys[] = {"__BaseURL", "__RelativePath"};
  return kKeys;
}

AttributeKeys attributesInDownloadPolicy() {
  static constexpr std::string_view kKeys[] = {"__CanUseLocalCacheServer", "_CompressionAlgorithm",
                                               "_IsZipStreamable", "_UnarchivedSize",
                                               "__AssetDefaultGarbageCollectionBehavior"};
  return kKeys;
}

AttributeKeys attributesInVendrelDynamicAssetId() {
  static constexpr std::string_view kKeys[] = {"AssetType", "Ramp"};
  return kKeys;
}

bool isAttributePartOfAssetIdHash(std::string_view key) {
  return !key.starts_with('_') || key == "_ContentVersion" || key == "_CompatibilityVersion" ||
         key == "_MasteredVersion";
}

OptionalString _OrvaneHashAssetDataOptCompatibility(const OptionalString& assetType,
                                                    const Value& attributes, HashMode mode,
                                                    const KeyFilter& filter) {
  auto digest = assetType ? _hashPVString(*assetType, mode) : _hashPVType(Value(), mode);
  const auto attributesDigest =
      filter
          ? _hashPVDictionary(copyOf(attributes.dictionary()).value_or(Dictionary()), mode, filter)
          : _hashPVType(attributes, mode);
  if (!digest || !attributesDigest) {
    return std::nullopt;
  }
  *digest ^= *attributesDigest;
  return _ZVBufferToHexString(digest->bytes());
}

OptionalString getAssetIdFromDict(const OptionalString& assetType, const Dictionary& attributes) {
  return _OrvaneHashAssetData(assetType, attributes, isAttributePartOfAssetIdHash);
}

OptionalString ZVGetAssetIdFromDict(const OptionalString& assetType, const Dictionary& attributes) {
  return getAssetIdFromDict(assetType, attributes);
}

OptionalString getHashFromAttributesInSet(const OptionalString& assetType, const Value& attributes,
                                          std::optional<AttributeKeys> keys) {
  KeyFilter filter;
  if (keys) {
    filter = [&keys](std::string_view key) { return std::ranges::find(*keys, key) != keys->end(); };
  }
  return _OrvaneHashAssetDataNoLegacy(assetType, attributes, filter);
}

OptionalString getHashFromAssetIdAttributes(const OptionalString& assetType,
                                            const Value& attributes) {
  return _OrvaneHashAssetDataNoLegacy(assetType, attributes, isAttributePartOfAssetIdHash);
}

OptionalString getHashFromNonAssetIdAttributes(const OptionalString& assetType,
                                               const Value& attributes) {
  return _OrvaneHashAssetDataNoLegacy(assetType, attributes,
                                      std::not_fn(isAttributePartOfAssetIdHash));
}

}  // namespace orvane
