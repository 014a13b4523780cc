#pragma once

#include <string>

#include "orvane/platform/object/error.h"

namespace orvane::sets {

/// Which set a lock file belongs to.
struct SetName {
  OptionalString clientDomainName;
  OptionalString assetSetIdentifier;
};

/// The lock file of `instance`, or the latest file for none. Nothing is checked.
std::string lockFilePath(const SetName& set, const OptionalString& instance);

/// Whether a domain or a set identifier stays within the folder that it is appended to.
bool isSafeFolderName(const OptionalString& name);
/// Whether none of the three names can steer the path of the lock file.
bool areSafeNames(const SetName& set, const OptionalString& instance);

/// Why names that are not safe are refused.
inline constexpr const char* kUnsafeNameDescription =
    "Client domain, set identifier or atomic instance cannot be part of a lock file's path";

/// Error 6108 of `operation` unless the names are safe.
Ref<Error> refuseUnsafeNames(const char* operation, const SetName& set,
                             const OptionalString& instance);

}  // namespace orvane::sets
