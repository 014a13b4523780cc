#pragma once

#include <string>

#include "orvane/platform/object/error.h"

namespace orvane {

/// Which set a lock file belongs to.
struct SetName {
  OptionalString clientDomainName;
  OptionalString assetSetIdentifier;
};

/// The lock file of `instance`, or the latest file for none. Nothing is checked.
std::string lockFilePath(const SetName& set, const OptionalString& instance);

/// Whether a domain or a set identifier names a folder beneath the one it is appended to.
bool isSafeFolderName(const OptionalString& name);
/// Whether an atomic instance stays within the name of its lock file.
bool isSafeInstanceName(const OptionalString& instance);

/// Why names that are not safe are refused.
inline constexpr const char* kUnsafeNameDescription =
    "Client domain, set identifier or atomic instance cannot be part of a lock file's path";

/// Error 6108 of `operation` unless all three names are safe.
Ref<Error> refuseUnsafeNames(const char* operation, const SetName& set,
                             const OptionalString& instance);

}  // namespace orvane
