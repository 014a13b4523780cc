/*
 * Describes the statistics records as tables that join each property to its archive key and
 * display words, so that code handling them can loop instead of naming properties. The top record
 * holds plain counters directly and refers to smaller records, by command and by size, which have
 * tables of their own. Generic helpers walk a table through pointers to members to set or list the
 * values, and a clamped sum adds them up. A new property needs its table entry, or those loops
 * pass it by.
 */
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <vector>

#include "autoasset/client/operations.h"
#include "autoasset/records/labelled_lines.h"
#include "orvane/autoasset/control/statistics.h"

namespace orvane {

/// Every property of the statistics records, listed once. Archives, initial values, sums and texts
/// all follow these tables. A key is the name of its property.
namespace counters {

using Statistics = ZVAutoAssetControlStatistics;
using ByCommand = ZVAutoAssetControlStatisticsByCommand;
using BySize = ZVAutoAssetControlStatisticsBySize;

/// A property, its archive key, and the word by which the table of statistics shows it.
template <class Owner, class T = std::int64_t>
struct Property {
  // Being a pointer to member, this names the property and not a value, so one constant table
  // serves every record of the type: record.*member reads or writes it.
  T Owner::*member;
  std::string_view key;
  // Stays empty where a table gives no third entry, as in kCommandRecords.
  std::string_view word;
};

// Up to three request names can share one counter. Unused places in the array are empty views, so
// a search by request name has to pass over them. A fourth name would not compile until the array
// grows.
struct CommandCounter {
  std::int64_t ByCommand::*member;
  std::string_view key;
  // May be shorter than the key: estimateEvictableBytesForSoftwareUpdate is shown as
  // estEvictableBytesForSU. The two must not be swapped, since the key is what archives use.
  std::string_view tableLabel;
  /// The requests that it counts.
  std::array<std::string_view, 3> requests;
  /// What stands before it in the summary.
  std::string_view separator = ",";
};

// Takes the place of a label for counters such as mapLockedContent, which still have a key and so
// still take part in archives and sums.
inline constexpr std::string_view kNotInTable;

// The order of the entries is the order in which loops visit them, and a separator belongs before
// its own entry. The bar therefore stands before the three eliminate counters and
// stageDetermineAllAvailable, and the comma returns with stageDownloadAll. Several requests can
// feed one counter: stageDetermineAllAvailable lists three and stageDownloadAll two, while
// currentStatus lists none.
inline constexpr CommandCounter kByCommand[] = {
    {&ByCommand::interestInContent,
     "interestInContent",
     "interestInContent",
     {client::kInterestInContent.request}},
    {&ByCommand::checkForNewer, "checkForNewer", "checkForNewer", {client::kCheckForNewer.request}},
    {&ByCommand::determineIfAvailable,
     "determineIfAvailable",
     "determineIfAvailable",
     {client::kDetermineIfAvailable.request}},
    {&ByCommand::currentStatus, "currentStatus", "currentStatus", {}},
    {&ByCommand::lockContent, "lockContent", "lockContent", {client::kLockContent.request}},
    {&ByCommand::mapLockedContent,
     "mapLockedContent",
     kNotInTable,
     {client::kMapLockedContent.request}},
    {&ByCommand::continueLockUsage,
     "continueLockUsage",
     "continueLockUsage",
     {client::kContinueLockUsage.request}},
    {&ByCommand::endLockUsage, "endLockUsage", "endLockUsage", {client::kEndLockUsage.request}},
    {&ByCommand::endPreviousLocks,
     "endPreviousLocks",
     "endPreviousLocks",
     {client::kEndPreviousLocks.request}},
    {&ByCommand::endAllPreviousLocks,
     "endAllPreviousLocks",
     "endAllPreviousLocks",
     {client::kEndAllPreviousLocks.request}},
    {&ByCommand::eliminateAllForSelector,
     "eliminateAllForSelector",
     kNotInTable,
     {client::kEliminateAllForSelector.request},
     "|"},
    {&ByCommand::eliminateAllForAssetType,
     "eliminateAllForAssetType",
     kNotInTable,
     {client::kEliminateAllForAssetType.request},
     "|"},
    {&ByCommand::eliminatePromotedNeverLockedForSelector,
     "eliminatePromotedNeverLockedForSelector",
     kNotInTable,
     {client::kEliminatePromotedNeverLocked.request},
     "|"},
    {&ByCommand::stageDetermineAllAvailable,
     "stageDetermineAllAvailable",
     "stageDetermineAllAvailable",
     {client::kStageDetermineGroups.request, client::kStageDetermineAllForUpdate.request,
      client::kStageDetermineAll.request},
     "|"},
    {&ByCommand::stageDownloadAll,
     "stageDownloadAll",
     "stageDownloadAll",
     {client::kStageDownloadGroups.request, client::kStageDownloadAll.request}},
    {&ByCommand::stagePurgeAll, "stagePurgeAll", "stagePurgeAll", {client::kStagePurgeAll.request}},
    {&ByCommand::stageEraseAll, "stageEraseAll", "stageEraseAll", {client::kStageEraseAll.request}},
    {&ByCommand::estimateEvictableBytesForSoftwareUpdate,
     "estimateEvictableBytesForSoftwareUpdate",
     "estEvictableBytesForSU",
     {client::kEstimateEvictableBytes.request}},
    {&ByCommand::suspendForSoftwareUpdate,
     "suspendForSoftwareUpdate",
     "suspendForSU",
     {client::kSuspend.request}},
    {&ByCommand::resumeFromSoftwareUpdate,
     "resumeFromSoftwareUpdate",
     "resumeFromSU",
     {client::kResume.request}},
    {&ByCommand::suspendResumeStatusForSoftwareUpdate,
     "suspendResumeStatusForSoftwareUpdate",
     "suspendResumeStatusForSU",
     {client::kSuspensionStatus.request}},
};

/// The word ends the label.
inline constexpr Property<BySize> kBySize[] = {
    {&BySize::patchedAssets, "patchedAssets", "PatchedAssets"},
    {&BySize::patchedBytes, "patchedBytes", "PatchedBytes"},
    {&BySize::fullAssets, "fullAssets", "FullAssets"},
    {&BySize::fullBytes, "fullBytes", "FullBytes"},
};

// Each property here refers to a whole ByCommand record, so a number cannot be assigned through
// this table. To reset the counters, follow the reference and use setAll() with kByCommand on the
// record behind it, which must exist by then.
inline constexpr Property<Statistics, Ref<ByCommand>> kCommandRecords[] = {
    {&Statistics::totalClientRequests, "totalClientRequests"},
    {&Statistics::totalClientRepliesSuccess, "totalClientRepliesSuccess"},
    {&Statistics::totalClientRepliesFailure, "totalClientRepliesFailure"},
    {&Statistics::totalQueuedClientRequests, "totalQueuedClientRequests"},
    {&Statistics::totalDequeuedClientRequests, "totalDequeuedClientRequests"},
};

/// @name The word is the category
/// @{
inline constexpr Property<Statistics> kJobs[] = {
    {&Statistics::totalAutoAssetJobsStarted, "totalAutoAssetJobsStarted", "autoJobs"},
    {&Statistics::totalAutoJobsFinished, "totalAutoJobsFinished", "autoJobs"},
    {&Statistics::totalStagerDetermineJobsStarted, "totalStagerDetermineJobsStarted", "stagerJobs"},
    {&Statistics::totalStagerDetermineJobsFinished, "totalStagerDetermineJobsFinished",
     "stagerJobs"},
    {&Statistics::totalStagerDownloadJobsStarted, "totalStagerDownloadJobsStarted", "stagerJobs"},
    {&Statistics::totalStagerDownloadJobsFinished, "totalStagerDownloadJobsFinished", "stagerJobs"},
    {&Statistics::totalResumedInFlightJobs, "totalResumedInFlightJobs", "resumedInFlightJobs"},
    {&Statistics::totalSchedulerTriggeredJobs, "totalSchedulerTriggeredJobs", "scheduledJobs"},
    {&Statistics::totalFailuresToStartJobs, "totalFailuresToStartJobs", "failuresToStartJobs"},
};

// Each of these six properties refers to a record with the four counters of kBySize, which makes
// 24 numbers in all. The word tells the six apart, and the word from kBySize tells the four apart.
inline constexpr Property<Statistics, Ref<BySize>> kSizeRecords[] = {
    {&Statistics::previouslyDownloaded, "previouslyDownloaded", "previously"},
    {&Statistics::totalDownloaded, "totalDownloaded", "downloaded"},
    {&Statistics::totalStaged, "totalStaged", "staged"},
    {&Statistics::totalUnstaged, "totalUnstaged", "unstaged"},
    {&Statistics::totalPromoted, "totalPromoted", "promoted"},
    {&Statistics::totalRemoved, "totalRemoved", "removed"},
};

// All four entries share one word, so the word only groups them and the key is what identifies
// each. They split finished jobs two ways: by scheduler or client, and by whether the network was
// the cause.
inline constexpr Property<Statistics> kFinishedJobs[] = {
    {&Statistics::finishedJobSchedulerNetworkFailure, "finishedJobSchedulerNetworkFailure",
     "finishedJobs"},
    {&Statistics::finishedJobSchedulerNotNetworkRelated, "finishedJobSchedulerNotNetworkRelated",
     "finishedJobs"},
    {&Statistics::finishedJobClientNetworkFailure, "finishedJobClientNetworkFailure",
     "finishedJobs"},
    {&Statistics::finishedJobClientNotNetworkRelated, "finishedJobClientNotNetworkRelated",
     "finishedJobs"},
};
/// @}

/// One kind of content that garbage collection reclaims. The words are labels.
struct Reclaimed {
  // Names the kind as a whole, while the words inside count and space each name a single number.
  // For staged content these are "staged", "reclaimedStagedCount" and "reclaimedStagedSpace".
  std::string_view summaryLabel;
  Property<Statistics> count;
  Property<Statistics> space;
};

// An entry holds two properties and has no member of its own, so setAll() and linesOf() cannot
// walk this table. A loop over it has to handle count and space separately, twelve counters for
// the six kinds.
inline constexpr Reclaimed kReclaimed[] = {
    {"v2Assets",
     {&Statistics::garbageCollectionReclaimedV2AssetCount, "garbageCollectionReclaimedV2AssetCount",
      "reclaimedV2AssetCount"},
     {&Statistics::garbageCollectionReclaimedV2AssetSpace, "garbageCollectionReclaimedV2AssetSpace",
      "reclaimedV2AssetSpace"}},
    {"unlocked",
     {&Statistics::garbageCollectionReclaimedUnlockedCount,
      "garbageCollectionReclaimedUnlockedCount", "reclaimedUnlockedCount"},
     {&Statistics::garbageCollectionReclaimedUnlockedSpace,
      "garbageCollectionReclaimedUnlockedSpace", "reclaimedUnlockedSpace"}},
    {"lockedOverridable",
     {&Statistics::garbageCollectionReclaimedLockedOverridableCount,
      "garbageCollectionReclaimedLockedOverridableCount", "reclaimedLockedOverridableCount"},
     {&Statistics::garbageCollectionReclaimedLockedOverridableSpace,
      "garbageCollectionReclaimedLockedOverridableSpace", "reclaimedLockedOverridableSpace"}},
    {"lockedNeverRemove",
     {&Statistics::garbageCollectionReclaimedLockedNeverRemoveCount,
      "garbageCollectionReclaimedLockedNeverRemoveCount", "reclaimedLockedNeverRemoveCount"},
     {&Statistics::garbageCollectionReclaimedLockedNeverRemoveSpace,
      "garbageCollectionReclaimedLockedNeverRemoveSpace", "reclaimedLockedNeverRemoveSpace"}},
    {"staged",
     {&Statistics::garbageCollectionReclaimedStagedCount, "garbageCollectionReclaimedStagedCount",
      "reclaimedStagedCount"},
     {&Statistics::garbageCollectionReclaimedStagedSpace, "garbageCollectionReclaimedStagedSpace",
      "reclaimedStagedSpace"}},
    {"metadataBlocked",
     {&Statistics::garbageCollectionReclaimedMetadataBlockedCount,
      "garbageCollectionReclaimedMetadataBlockedCount", "reclaimedMetadataBlockedCount"},
     {&Statistics::garbageCollectionReclaimedMetadataBlockedSpace,
      "garbageCollectionReclaimedMetadataBlockedSpace", "reclaimedMetadataBlockedSpace"}},
};

/// The terms come from the service, so their sum stops at the limits of the type.
constexpr std::int64_t saturatingSum(std::initializer_list<std::int64_t> terms) {
  using Limits = std::numeric_limits<std::int64_t>;
  // An empty list of terms leaves this at zero.
  std::int64_t sum = 0;
  for (const std::int64_t term : terms) {
    // The builtin reports overflow but still stores the wrapped result in sum, so sum has to be
    // replaced in that case.
    if (__builtin_add_overflow(sum, term, &sum)) {
      // The sign of the term gives the direction, since only a negative term can pass the lower
      // limit and only a positive one the upper. With sum at the maximum less 2, adding 5 gives
      // the maximum; with sum at the minimum, adding -1 gives the minimum.
      sum = term < 0 ? Limits::min() : Limits::max();
    }
  }
  return sum;
}

// Works with any table whose entries have a member pointing at a 64-bit counter of the record,
// such as kByCommand, kBySize, kJobs or kFinishedJobs. Properties outside the table keep their
// values.
template <class Owner, class Table>
void setAll(Owner& record, const Table& table, std::int64_t value) {
  for (const auto& counter : table) {
    // The dot binds more tightly than the member access operator, so this reads the pointer from
    // the counter first and then applies it to the record.
    record.*counter.member = value;
  }
}

// Lines come in table order and are labelled with the key, not the display word. A BySize record
// with 2 patched assets and 4096 patched bytes starts with the lines patchedAssets 2 and
// patchedBytes 4096. Counters at zero get a line too.
template <class Owner, class Table>
std::vector<LabelledLine> linesOf(const Owner& record, const Table& table) {
  std::vector<LabelledLine> lines;
  for (const auto& counter : table) {
    lines.push_back({counter.key, record.*counter.member});
  }
  return lines;
}

}  // namespace counters

}  // namespace orvane
