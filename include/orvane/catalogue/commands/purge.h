#pragma once

#include <functional>

#include "orvane/catalogue/support/errors.h"
#include "orvane/export.h"
#include "orvane/platform/object/error.h"
#include "orvane/platform/object/value.h"

namespace orvane {

/// Runs once, on the callback queue, with null or an error of kPurgeErrorDomain. May be empty. It
/// must not throw: an exception that leaves it finds no handler on the library's thread, and
/// std::terminate ends the process.
using ZVPurgeCompletion = std::function<void(const Ref<Error>& error)>;

ORVANE_EXTERN_C_BEGIN

/// @name Purging every asset of some types
/// `assetTypes` is an array of strings. `preservedIds`, unless it is absent, is a dictionary from
/// asset type to an array of the identifiers to keep. Anything else is ZVPurgeEncodingFailure.
/// @{
ORVANE_EXPORT void ZVPurgeAll(const Value& assetTypes, ZVPurgeCompletion completion);
ORVANE_EXPORT void ZVPurgeAllWithPurpose(const Value& assetTypes, const OptionalString& purpose,
                                         ZVPurgeCompletion completion);
ORVANE_EXPORT void ZVPurgeAllExceptGivenIds(const Value& assetTypes, const Value& preservedIds,
                                            ZVPurgeCompletion completion);
ORVANE_EXPORT void ZVPurgeAllWithPurposeExceptGivenIds(const Value& assetTypes,
                                                       const OptionalString& purpose,
                                                       const Value& preservedIds,
                                                       ZVPurgeCompletion completion);
/// @}

/// @name Purging the catalogues of some types
/// Checking the elements of `assetTypes` is left to the daemon.
/// @{
ORVANE_EXPORT void ZVPurgeCatalogs(const Value& assetTypes, ZVPurgeCompletion completion);
ORVANE_EXPORT void ZVPurgeCatalogsWithPurpose(const Value& assetTypes,
                                              const OptionalString& purpose,
                                              ZVPurgeCompletion completion);
/// @}

ORVANE_EXTERN_C_END

}  // namespace orvane
