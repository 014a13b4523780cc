#pragma once

#include <string>
#include <string_view>

#include "orvane/autoasset/sets/status.h"
#include "orvane/platform/object/error.h"
#include "platform/system/descriptor.h"

namespace orvane::sets {

/// @name What the persisted state of a lock file is made of
/// @{
inline constexpr std::string_view kLockFilePolicyVersion = "1.0";
inline constexpr std::string_view kLockFileStatusKey = "sharedLockSetStatus";
/// @}

/// The status in `file`, which was opened at `path`, whatever that path has come to name since; or
/// null and error 6101. The caller gets a record of its own. The two files read last are not
/// decoded again while they stay as they were. Runs on the locker queue.
Ref<ZVAutoAssetSetStatus> readLockedSetStatus(const std::string& path, const Descriptor& file,
                                              Ref<Error>* error);

}  // namespace orvane::sets
