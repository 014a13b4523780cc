#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "catalogue/identity/value_hash.h"
#include "orvane/platform/object/value.h"

namespace orvane {

inline constexpr DigestAlgorithm ZVMeasurementHashAlgorithmSHA1 = DigestAlgorithm::kSha1;

/// Some attribute keys.
using AttributeKeys = std::span<const std::string_view>;

AttributeKeys attributesInDownloadContent();
AttributeKeys attributesInDownloadUrl();
AttributeKeys attributesInDownloadPolicy();
AttributeKeys attributesInVendrelDynamicAssetId();

/// Whether the attribute identifies the asset. Most keys that begin with "_" are the service's own
/// and do not.
bool isAttributePartOfAssetIdHash(std::string_view key);

/// The hexadecimal hash of an asset type and its attributes; none when either cannot be hashed. A
/// filter stands for a dictionary of the chosen attributes, which is empty when there are none.
OptionalString _OrvaneHashAssetDataOptCompatibility(const OptionalString& assetType,
                                                    const Value& attributes, HashMode mode,
                                                    const KeyFilter& filter = nullptr);

/// The asset identifier: the legacy hash of the identifying attributes.
OptionalString getAssetIdFromDict(const OptionalString& assetType, const Dictionary& attributes);

/// @name The hashes of an absolute identifier, none of them in legacy mode
/// @{
/// Without `keys`, the hash of all attributes.
OptionalString getHashFromAttributesInSet(const OptionalString& assetType, const Value& attributes,
                                          std::optional<AttributeKeys> keys);
OptionalString getHashFromAssetIdAttributes(const OptionalString& assetType,
                                            const Value& attributes);
OptionalString getHashFromNonAssetIdAttributes(const OptionalString& assetType,
                                               const Value& attributes);
/// @}

}  // namespace orvane
