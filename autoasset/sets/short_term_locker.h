#pragma once

#include <functional>
#include <string>

#include "autoasset/sets/lock_file_path.h"
#include "orvane/autoasset/sets/status.h"
#include "orvane/platform/object/error.h"
#include "orvane/platform/queue/queue.h"

namespace orvane::sets {

/// Locks the atomic instances of one set through the service's lock files, without any message.
///
/// A locker is only a name: the locks are counted for the whole process, so one may be ended
/// through another locker of the same set, and a temporary locker serves as well as any.
///
/// Every operation does its work on lockerQueue(), in the order of the calls, and then calls its
/// completion, which must not be empty, exactly once on the reply queue. With `isSynchronous` both
/// have happened when the operation returns. lock() and end() abort when they are called on either
/// queue.
class ShortTermLocker {
 public:
  using StatusCompletion = std::function<void(const Ref<ZVAutoAssetSetStatus>&, const Ref<Error>&)>;
  using EndCompletion =
      std::function<void(const OptionalString& assetSetIdentifier, const Ref<Error>&)>;

  ShortTermLocker(SetName set, Ref<Queue> replyQueue);

  /// Takes one more lock on `instance`, or on the latest instance when there is none, and yields
  /// the status in the file that was locked. It fails with 6102 without a reason and with 6108 for
  /// a name that would lead out of the set's folder. A failure leaves the counts as they were; it
  /// comes with a status when the latest file was read but the instance's own could not be locked.
  void lock(OptionalString reason, OptionalString instance, bool validatesContent,
            bool isSynchronous, StatusCompletion completion) const;

  /// Ends one lock; without a reason, every lock of the instance; without both, every lock of the
  /// set. The completion is given the set's identifier even when it fails.
  void end(OptionalString reason, OptionalString instance, bool isSynchronous,
           EndCompletion completion) const;

  /// Reads the status in the latest file, which is locked only while it is read.
  void currentStatus(bool isSynchronous, StatusCompletion completion) const;

 private:
  template <class Work, class Completion>
  void run(bool isSynchronous, Work work, Completion completion) const;

  SetName set_;
  Ref<Queue> replyQueue_;
};

}  // namespace orvane::sets
