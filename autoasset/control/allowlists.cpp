/*
 * Registers which record classes the messages of the two control clients may carry. Each entry
 * point builds one class list, adds the set classes that both clients need, and hands the result
 * to helpers that allow it in requests, in replies or both ways, operation by operation. The set
 * summaries go through a shared helper that leaves out one reply, and the set control client adds
 * that reply itself.
 */
#include "autoasset/control/allowlists.h"

#include "autoasset/control/operations.h"
#include "autoasset/sets/operations.h"
#include "orvane/autoasset/control/set_overview.h"
#include "orvane/autoasset/control/set_summary.h"
#include "orvane/autoasset/control/summary.h"
#include "orvane/autoasset/records/info_desire.h"
#include "orvane/autoasset/records/info_end.h"
#include "orvane/autoasset/records/info_found.h"
#include "orvane/autoasset/records/info_instance.h"
#include "orvane/autoasset/records/info_listen.h"
#include "orvane/autoasset/records/info_staged.h"
#include "orvane/autoasset/records/info_staging.h"
#include "orvane/autoasset/records/lock_reason.h"
#include "orvane/autoasset/records/lock_tracker.h"
#include "orvane/autoasset/records/notifications.h"
#include "orvane/autoasset/records/policy.h"
#include "orvane/autoasset/records/selector.h"
#include "orvane/autoasset/records/status.h"
#include "orvane/autoasset/sets/atomic_entry.h"
#include "orvane/autoasset/sets/entry.h"
#include "orvane/autoasset/sets/info_control.h"
#include "orvane/autoasset/sets/info_desire.h"
#include "orvane/autoasset/sets/info_end.h"
#include "orvane/autoasset/sets/info_found.h"
#include "orvane/autoasset/sets/info_instance.h"
#include "orvane/autoasset/sets/lock_tracker.h"
#include "orvane/autoasset/sets/notifications.h"
#include "orvane/autoasset/sets/policy.h"
#include "orvane/autoasset/sets/status.h"

namespace orvane::control {
namespace {

// Pointers to the Operation base let the operations stand in one table without being copied or cut
// down to their base part. A new operation of the control client needs an entry here to have its
// messages covered.
constexpr const Operation* kControlOperations[] = {
    &kControlStatistics,    &kKnownAssetSummary,       &kAvailableForStagingAssetSummary,
    &kLockedAssetSummary,   &kStagedAssetSummary,      &kActiveJobSummary,
    &kScheduledJobSummary,  &kForceGlobalUnlock,       &kForceGlobalForget,
    &kForceGlobalPurge,     &kForceGlobalAbandon,      &kSimulateDetermineReclaimable,
    &kSimulateReclaimSpace, &kSimulateSetJobOperation,
};

/// What both clients admit.
const ClassList& setClasses() {
  // ZVAutoAssetLockReason reaches both clients through this list; neither of their own lists names
  // it.
  return classes<ZVAutoAssetSetInfoInstance, ZVAutoAssetSetInfoDesire, ZVAutoAssetSetInfoFound,
                 ZVAutoAssetSetInfoEnd, ZVAutoAssetSetInfoControl, ZVAutoAssetSetAtomicEntry,
                 ZVAutoAssetSetEntry, ZVAutoAssetSetPolicy, ZVAutoAssetSetStatus,
                 ZVAutoAssetSetSummary, ZVAutoAssetSetLockTracker, ZVAutoAssetSetNotifications,
                 ZVAutoAssetLockReason>();
}

/// All but the reply of the known-set summary, which only the set control client registers.
void allowInSetSummaries(const ClassList& allowed) {
  allowInRequest(allowed, kKnownAssetSetSummary);
  constexpr const Operation* kOthers[] = {&kLockedAssetSetSummary, &kStagedAssetSetSummary,
                                          &kActiveSetJobSummary, &kScheduledSetJobSummary};
  allowBothWays(allowed, kOthers);
}

}  // namespace

void registerControlAllowlists() {
  // This is a copy, so add() extends it and not the list that classes() hands out. It names
  // records that requests send, such as ZVAutoAssetInfoInstance and ZVAutoAssetInfoControl, and
  // records that replies are read as, such as ZVAutoAssetControlStatistics.
  ClassList allowed =
      classes<ZVAutoAssetInfoInstance, ZVAutoAssetInfoDesire, ZVAutoAssetInfoFound,
              ZVAutoAssetInfoEnd, ZVAutoAssetInfoListen, ZVAutoAssetInfoStaging,
              ZVAutoAssetInfoStaged, ZVAutoAssetInfoControl, ZVAutoAssetSelector, ZVAutoAssetPolicy,
              ZVAutoAssetStatus, ZVAutoAssetNotifications, ZVAutoAssetControlStatistics,
              ZVAutoAssetSummary, ZVAutoAssetLockTracker>();
  // The set classes go in before the first registration, so that each one below gets the full
  // list.
  allowed.add(setClasses());

  allowBothWays(allowed, kControlOperations);
  allowBothWays(allowed, sets::kOperations);
  allowInSetSummaries(allowed);
}

void registerSetControlAllowlists() {
  // These two classes are admitted for the set control client only; the list of the control client
  // lacks them.
  ClassList allowed = classes<ZVAutoAssetSetOverview, ZVAutoAssetSetInstanceDescriptor>();
  allowed.add(setClasses());

  allowInSetSummaries(allowed);
  // The known-set summary got its request side from allowInSetSummaries() and gets its reply side
  // here, so it takes both steps to cover it.
  for (const Operation* operation :
       {&kKnownAssetSetSummary, &kAssetSetsOverview, &kSetInstanceInfo}) {
    allowInReply(allowed, *operation);
  }
}

}  // namespace orvane::control
