#pragma once

#include <string>

#include "orvane/export.h"
#include "orvane/platform/object/error.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// The lightest way to hold an atomic instance: a shared lock on its lock file and nothing else. No
/// status is read, no queue is used and nothing is sent.
///
/// Acquisitions are counted for the whole process by lock file, apart from the short-term locks of
/// a set handle. The object holds no lock: one may be ended through another object, and neither
/// archiving nor destroying an object affects it. The operations may be called from any thread
/// while none changes the members.
class ORVANE_EXPORT ZVAutoAssetSetRapidLock final : public Record<ZVAutoAssetSetRapidLock> {
 public:
  OptionalString clientDomainName;
  OptionalString assetSetIdentifier;
  OptionalString assetSetAtomicInstance;
  /// Worked out by init() only; it does not follow a change of the names.
  OptionalString shortTermLockFileName;

  static Ref<ZVAutoAssetSetRapidLock> init(OptionalString clientDomainName,
                                           OptionalString assetSetIdentifier,
                                           OptionalString assetSetAtomicInstance);

  /// What the process holds now: for each lock file's path, its count and its descriptor.
  static Dictionary lockRecords();

  /// Null on success; it never waits for the lock. It fails with 6108 without an instance or for a
  /// name that would lead out of the set's folder, and with 6583 when the file cannot be locked.
  /// When the file is gone, so are all earlier acquisitions.
  Ref<Error> acquireShortTermLockSync() const;

  /// Ends one acquisition, or all when the file is gone. Null on success, 6501 when there is none.
  Ref<Error> endShortTermLockSync() const;

  /// Null when the lock file exists, else 6583.
  Ref<Error> checkLockFileValidity() const;

  std::string summary() const;

 private:
  void code(Coder& coder) override;
};

}  // namespace orvane
