#pragma once

#include <map>
#include <string>
#include <string_view>

#include "autoasset/sets/lock_file_path.h"
#include "autoasset/sets/shared_lock.h"
#include "orvane/autoasset/sets/short_term_lock.h"
#include "orvane/autoasset/sets/status.h"
#include "orvane/platform/object/error.h"
#include "platform/system/descriptor.h"

namespace orvane::sets {

/// What came of locking or ending. A record may come with an error; it stays on the locker queue.
struct LockOutcome {
  Ref<ZVAutoAssetSetShortTermLock> record;
  bool isNew = false;
  Ref<ZVAutoAssetSetStatus> status;
  Ref<Error> error;
};

/// One set's part of the process-wide registry of short-term locks, in which one SharedLock serves
/// all locks of an instance. It is made and used within one item of the locker queue.
class LockRegistry {
 public:
  explicit LockRegistry(const SetName& set);

  /// Counts one more lock. The first of an instance takes over `latestFile` when that is given,
  /// and then comes without a status; any other opens the instance's own file.
  LockOutcome lock(const std::string& instance, const std::string& reason, bool validatesContent,
                   Descriptor* latestFile = nullptr);

  /// Ends one lock. After the last, the record stays in the registry, closed: ending once more
  /// fails with 6501, where an instance without a record fails with 6110.
  LockOutcome endOne(const std::string& instance, const std::string& reason);
  /// Ends the locks of all reasons, if there are any.
  LockOutcome endInstance(const std::string& instance);
  /// Ends the locks of all instances. That cannot be limited to one `reason`.
  LockOutcome endAll(const OptionalString& reason);

 private:
  struct Entry {
    Ref<ZVAutoAssetSetShortTermLock> record;
    SharedLock lock;
  };
  using ByAtomicInstance = std::map<std::string, Entry>;
  using ByAssetSetIdentifier = std::map<OptionalString, ByAtomicInstance>;

  static std::map<OptionalString, ByAssetSetIdentifier>& byClientDomain();
  static void count(Entry& entry, const std::string& reason, Descriptor reopened);
  static void close(std::string_view operation, Entry& entry);

  ByAtomicInstance* instances() const;
  Entry* lookUp(const std::string& instance, LockOutcome& outcome) const;

  const SetName& set_;
};

/// Logs how an operation of the locker ended.
void logLockerResult(std::string_view operation, const SetName& set, const OptionalString& reason,
                     const OptionalString& instance, const OptionalString& path,
                     const LockOutcome& outcome);

}  // namespace orvane::sets
