#pragma once

#include "autoasset/records/operation.h"

namespace orvane::sets {

inline constexpr Operation kAlterEntries{
    .request = "ZV-AUTO-SET:ALTER_ENTRIES_REPRESENTING_ATOMIC",
    .name = "alterEntriesRepresentingAtomic",
    .errorOperation = "auto-set(alterEntriesRepresentingAtomic)",
    .success = "_successOperation",
    .failure = "_failedOperation",
};

inline constexpr Operation kNeedForAtomic{
    .request = "ZV-AUTO-SET:NEED_FOR_ATOMIC",
    .name = "needForAtomic",
    .errorOperation = "auto-set(needForAtomic)",
    .success = "_successOperation",
    .failure = "_failedOperation",
};

inline constexpr Operation kCheckAtomic{
    .request = "ZV-AUTO-SET:CHECK_ATOMIC",
    .name = "checkAtomic",
    .errorOperation = "auto-set(checkAtomic)",
    .success = "_successCheckAtomic",
    .failure = "_failedCheckAtomic",
};

inline constexpr Operation kLockAtomic{
    .request = "ZV-AUTO-SET:LOCK_ATOMIC",
    .name = "lockAtomic",
    .errorOperation = "auto-set(lockAtomic)",
    .success = "_successLockAtomic",
    .failure = "_failedLockAtomic",
};

inline constexpr Operation kMapLockedAtomicEntry{
    .request = "ZV-AUTO-SET:MAP_LOCKED_ATOMIC_ENTRY",
    .name = "mapLockedAtomicEntry",
    .errorOperation = "auto-set(mapLockedAtomicEntry)",
    .success = "_successMapLockedAtomicEntry",
    .failure = "_failedMapLockedAtomicEntry",
};

inline constexpr Operation kFormSubAtomicInstance{
    .request = "ZV-AUTO-SET:FORM_SUB_ATOMIC",
    .name = "formSubAtomicInstance",
    .errorOperation = "auto-set(formSubAtomicInstance)",
    .success = "_successFormSubAtomicInstance",
    .failure = "_failedFormSubAtomicInstance",
};

inline constexpr Operation kContinueAtomicLock{
    .request = "ZV-AUTO-SET:CONTINUE_ATOMIC_LOCK",
    .name = "continueAtomicLock",
    .errorOperation = "auto-set(continueAtomicLock)",
    .success = "_successOperation",
    .failure = "_failedOperation",
};

inline constexpr Operation kEndAtomicLock{
    .request = "ZV-AUTO-SET:END_ATOMIC_LOCK",
    .name = "endAtomicLock",
    .errorOperation = "auto-set(endAtomicLock)",
    .success = "_successOperation",
    .failure = "_failedOperation",
};

inline constexpr Operation kEndAtomicLocks{
    .request = "ZV-AUTO-SET:END_ATOMIC_LOCKS_FOR_CLIENT",
    .name = "endAtomicLocks",
    .errorOperation = "auto-set(endAtomicLocks)",
    .success = "_successOperation",
    .failure = "_failedOperation",
};

inline constexpr Operation kAssetSetForStaging{
    .request = "ZV-AUTO-SET:ASSET_SET_FOR_STAGING",
    .name = "assetSetForStaging",
    .errorOperation = "auto-set(assetSetForStaging)",
    .success = "_successOperation",
    .failure = "_failedOperation",
};

inline constexpr Operation kCurrentSetStatus{
    .request = "ZV-AUTO-SET:CURRENT_SET_STATUS",
    .name = "currentSetStatus",
    .errorOperation = "auto-set(currentSetStatus)",
    .success = "_successCurrentSetStatus",
    .failure = "_failedCurrentSetStatus",
};

inline constexpr Operation kEliminateAtomic{
    .request = "ZV-AUTO-SET:ELIMINATE_ATOMIC",
    .name = "eliminateAtomic",
    .errorOperation = "auto-set(eliminateAtomic)",
    .success = "_successOperation",
    .failure = "_failedOperation",
};

/// Every request of the set client, for those who register allow-lists under their names.
inline constexpr const Operation* kOperations[] = {
    &kAlterEntries,         &kNeedForAtomic,         &kCheckAtomic,        &kLockAtomic,
    &kMapLockedAtomicEntry, &kFormSubAtomicInstance, &kContinueAtomicLock, &kEndAtomicLock,
    &kEndAtomicLocks,       &kAssetSetForStaging,    &kCurrentSetStatus,   &kEliminateAtomic,
};

}  // namespace orvane::sets
