/*
 * Keeps the reason, counts and timestamps common to lock records, and prints and codes them around
 * whatever a particular record adds. The ...Around methods take the record's own text, lines or
 * cells and put them right after the reason. Coding is split in two for the same purpose: the
 * record codes its own fields between codeReason() and codeCounts().
 */
#include "orvane/autoasset/records/lock_tally.h"

#include <utility>

#include "autoasset/records/labelled_lines.h"
#include "autoasset/records/padded_table.h"
#include "autoasset/records/record_text.h"
#include "orvane/platform/object/format.h"

namespace orvane {

void LockTally::start(Ref<ZVAutoAssetLockReason> reason) {
  clientLockReason_ = std::move(reason);
  firstLockTimestamp = Date::now();
  // Copied, not read from the clock again, so a fresh tally has exactly equal timestamps.
  lastRefreshTimestamp = firstLockTimestamp;
}

std::string LockTally::summaryAround(const std::string& ownText) const {
  return formatText(
      "clientReason:%@|%@|locks active:%@, max:%@, total:%@|continues:%@|first:%@|last:%@",
      summaryOf(clientLockReason_), ownText, activeLockCount, maximumLockCount, totalLockCount,
      continueCount, firstLockTimestamp, lastRefreshTimestamp);
}

std::string LockTally::descriptionAround(const std::string& ownLines) const {
  const std::vector<LabelledLine> reason = {{"clientLockReason", summaryOf(clientLockReason_)}};
  const std::vector<LabelledLine> counts = {
      {"activeLockCount", activeLockCount},       {"maximumLockCount", maximumLockCount},
      {"totalLockCount", totalLockCount},         {"continueCount", continueCount},
      {"firstLockTimestamp", firstLockTimestamp}, {"lastRefreshTimestamp", lastRefreshTimestamp},
  };
  // ownLines goes in as it is, so it must end in a line feed and be built with kLabelWidth to line
  // up with the rest.
  return framedLines(labelledLines(kLabelWidth, reason) + ownLines +
                     labelledLines(kLabelWidth, counts));
}

TableRow LockTally::tableRowAround(const TableRow& ownCells) const {
  TableRow row = {
      {"clientLockReason", summaryOr(clientLockReason_, "NONE")},
      {"activeLockCount", activeLockCount, Alignment::kRight},
      {"maximumLockCount", maximumLockCount, Alignment::kRight},
      {"totalLockCount", totalLockCount, Alignment::kRight},
      {"continueLockCount", continueCount, Alignment::kRight},
      {"firstLockTimestamp", firstLockTimestamp, Alignment::kRight},
      {"lastRefreshTimestamp", lastRefreshTimestamp, Alignment::kRight},
  };
  // Position 1 is just behind the reason. Three own cells take positions 1 to 3 and move
  // activeLockCount from 1 to 4.
  row.insert(row.begin() + 1, ownCells.begin(), ownCells.end());
  return row;
}

void LockTally::codeReason(Coder& coder) { coder.field("clientLockReason", clientLockReason_); }

void LockTally::codeCounts(Coder& coder) {
  coder.field("activeLockCount", activeLockCount);
  coder.field("maximumLockCount", maximumLockCount);
  coder.field("totalLockCount", totalLockCount);
  coder.field("continueLockCount", continueCount);
  coder.field("firstLockTimestamp", firstLockTimestamp);
  coder.field("lastRefreshTimestamp", lastRefreshTimestamp);
}

}  // namespace orvane
