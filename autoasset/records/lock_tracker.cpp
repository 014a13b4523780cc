/*
 * Tracks one client's hold on a lock: the tally's reason and counts plus the client process and
 * its usage policy. Each output form first prepares the tracker's own part and then passes it to
 * the matching method of the tally, except for the summary dictionary, which is assembled here in
 * full.
 */
#include "orvane/autoasset/records/lock_tracker.h"

#include <utility>

#include "autoasset/records/labelled_lines.h"
#include "autoasset/records/padded_table.h"
#include "autoasset/records/record_text.h"
#include "orvane/platform/object/format.h"

namespace orvane {
namespace {

// The pattern stops at seconds, so two times within the same second read alike. An absent date
// stays absent.
OptionalString localTimeText(const std::optional<Date>& date) {
  return date ? date->formatted("yyyy-MM-dd HH:mm:ss") : std::nullopt;
}

}  // namespace

// The member definitions of SummaryTable are in padded_table.h, and this instantiation emits them
// here for code that sees only their declarations.
template class SummaryTable<ZVAutoAssetLockTracker>;

Ref<ZVAutoAssetLockTracker> ZVAutoAssetLockTracker::initForClientLockReason(
    Ref<ZVAutoAssetLockReason> reason, OptionalString processName, std::int64_t processID,
    Ref<ZVAutoAssetPolicy> usagePolicy) {
  auto tracker = std::make_shared<ZVAutoAssetLockTracker>();
  tracker->start(std::move(reason));
  tracker->clientProcessName = std::move(processName);
  tracker->clientProcessID = processID;
  tracker->lockUsagePolicy = std::move(usagePolicy);
  return tracker;
}

Ref<ZVAutoAssetLockTracker> ZVAutoAssetLockTracker::initForClientLockReason(
    Ref<ZVAutoAssetLockReason> reason, Ref<ZVAutoAssetPolicy> usagePolicy) {
  // No name and ID 0 stand for an unknown process; summary() then prints N and leaves the ID out.
  return initForClientLockReason(std::move(reason), std::nullopt, 0, std::move(usagePolicy));
}

Ref<ZVAutoAssetLockTracker> ZVAutoAssetLockTracker::copy() const {
  // A memberwise copy: counts and timestamps become separate, but the Ref members still point to
  // the same reason and policy objects.
  return std::make_shared<ZVAutoAssetLockTracker>(*this);
}

std::string ZVAutoAssetLockTracker::summary() const {
  return summaryAround(formatText(
      "clientProcess:%@|policy:%@",
      clientProcessName ? formatText("%@(%ld)", clientProcessName, clientProcessID) : "N",
      summaryOr(lockUsagePolicy, "NONE")));
}

std::string ZVAutoAssetLockTracker::description() const {
  const std::vector<LabelledLine> lines = {
      {"clientProcessName", orN(clientProcessName)},
      {"clientProcessID", clientProcessID},
      {"lockUsagePolicy", summaryOr(lockUsagePolicy, "NONE")},
  };
  return descriptionAround(labelledLines(kLabelWidth, lines));
}

Dictionary ZVAutoAssetLockTracker::newSummaryDictionary() const {
  return {
      {"clientLockReason", summaryDictionaryOf(clientLockReason())},
      {"clientProcessName", clientProcessName},
      {"clientProcessID", clientProcessID},
      {"lockUsagePolicy", summaryDictionaryOf(lockUsagePolicy)},
      {"activeLockCount", activeLockCount},
      {"maximumLockCount", maximumLockCount},
      {"totalLockCount", totalLockCount},
      {"continueLockCount", continueCount},
      {"firstLockTimestamp", localTimeText(firstLockTimestamp)},
      {"lastRefreshTimestamp", localTimeText(lastRefreshTimestamp)},
  };
}

// Also runs on a default-constructed tracker, when the table needs only its keys, so it must cope
// with a missing name and policy.
TableRow ZVAutoAssetLockTracker::tableRow() const {
  return tableRowAround({
      {"clientProcessName", clientProcessName.value_or("NONE")},
      {"clientProcessID", clientProcessID},
      {"lockUsagePolicy", summaryOr(lockUsagePolicy, "NONE")},
  });
}

void ZVAutoAssetLockTracker::code(Coder& coder) {
  // Reason, own fields, counts: the same order as in the printed forms.
  codeReason(coder);
  coder.field("clientProcessName", clientProcessName);
  coder.field("clientProcessID", clientProcessID);
  coder.field("lockUsagePolicy", lockUsagePolicy);
  codeCounts(coder);
}

}  // namespace orvane
