#pragma once

#include "orvane/export.h"
#include "orvane/platform/object/value.h"

namespace orvane {
ORVANE_EXTERN_C_BEGIN

/// The identifier, 40 lower-case hexadecimal digits, that the catalogue, the daemon and every
/// client derive from an asset's type and identifying attributes: those whose key does not begin
/// with "_", and "_ContentVersion", "_CompatibilityVersion" and "_MasteredVersion".
///
/// None without a type or an identifying attribute, and when one of them holds an empty collection,
/// an array with duplicates, or a kind that a property list cannot hold. Safe on any thread.
ORVANE_EXPORT OptionalString ZVGetAssetIdFromDict(const OptionalString& assetType,
                                                  const Dictionary& attributes);

ORVANE_EXTERN_C_END
}  // namespace orvane
