#pragma once

#include "orvane/export.h"
#include "orvane/platform/object/value.h"

namespace orvane {

ORVANE_EXTERN_C_BEGIN

/// Whether it is a string that goes on after "com.torvex.Orvane.", holds only ASCII letters,
/// digits, ".", "_" and "-", and has no "..".
ORVANE_EXPORT bool ZVIsWellFormedAssetType(const Value& assetType);

/// Whether it is a string of 20 to 60 hexadecimal digits, of either case.
ORVANE_EXPORT bool ZVIsWellFormedAssetId(const Value& assetId);

/// Whether it is absent, or a string of 1 to 60 ASCII letters, digits and "-".
ORVANE_EXPORT bool ZVIsWellFormedPurpose(const Value& purpose);

ORVANE_EXTERN_C_END

}  // namespace orvane
