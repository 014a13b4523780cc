#pragma once

#include <string>

#include "orvane/autoasset/sets/status.h"
#include "orvane/platform/object/error.h"
#include "platform/system/descriptor.h"

namespace orvane::sets {

/// Which lock file to open, and how its errors and log records name the attempt.
struct LockFileRequest {
  const char* operation;
  OptionalString instance;  ///< none for the latest file
  OptionalString reason;
  std::string path;
  bool validatesContent = false;
};

/// Either an open file with its status, or an error.
struct LockedFile {
  /// Holds the shared lock for as long as it is open.
  Descriptor file;
  /// What that very file holds. It names a latest instance and has entries for it.
  Ref<ZVAutoAssetSetStatus> status;
  Ref<Error> error;
};

/// Takes a shared lock without waiting, reads the status and, when asked, checks that the content
/// it points to is on disk. Runs on the locker queue.
LockedFile openLockFile(const LockFileRequest& request);

}  // namespace orvane::sets
