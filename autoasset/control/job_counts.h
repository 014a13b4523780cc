#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "autoasset/records/labelled_lines.h"
#include "autoasset/records/padded_table.h"
#include "orvane/platform/object/coder.h"
#include "orvane/platform/object/format.h"

namespace orvane {

/// Calls `visit(key, count)` for the schedule of a report, if it has one, and for its counts of
/// clients. The keys also serve as labels in descriptions and tables.
template <class Report, class Visit>
void forEachCount(Report& report, Visit visit) {
  if constexpr (requires { report.scheduledIntervalSecs; }) {
    visit("scheduledIntervalSecs", report.scheduledIntervalSecs);
    visit("scheduledRemainingSecs", report.scheduledRemainingSecs);
    visit("pushDelaySecs", report.pushDelaySecs);
  }
  visit("activeClientCount", report.activeClientCount);
  visit("activeMonitorCount", report.activeMonitorCount);
  visit("maximumClientCount", report.maximumClientCount);
  visit("totalClientCount", report.totalClientCount);
}

template <class Report>
void codeCounts(Coder& coder, Report& report) {
  forEachCount(report,
               [&coder](std::string_view key, std::int64_t& count) { coder.field(key, count); });
}

template <class Report>
void appendCountLines(const Report& report, std::vector<LabelledLine>& lines) {
  forEachCount(report, [&lines](std::string_view key, std::int64_t count) {
    lines.push_back({key, count});
  });
}

template <class Report>
void appendCountCells(const Report& report, TableRow& row) {
  forEachCount(report, [&row](std::string_view key, std::int64_t count) {
    row.push_back({key, count, Alignment::kRight});
  });
}

template <class Report>
std::string clientCountsSummary(const Report& report) {
  return formatText("clients:%lld|monitors:%lld|maxClients:%lld|totalClients:%lld",
                    report.activeClientCount, report.activeMonitorCount, report.maximumClientCount,
                    report.totalClientCount);
}

template <class Report>
std::string jobCountsSummary(const Report& report) {
  return formatText("interval:%lld|remaining:%lld|pushDelay:%lld|%@", report.scheduledIntervalSecs,
                    report.scheduledRemainingSecs, report.pushDelaySecs,
                    clientCountsSummary(report));
}

/// The width of the labels in a report's description, which is also that of a status.
inline constexpr std::size_t kReportLabelWidth = 32;

/// The description of a job: its own lines, and then those of its status or a line that says "N".
template <class Status>
std::string jobDescription(const std::vector<LabelledLine>& lines, std::string_view statusLabel,
                           const Ref<Status>& status) {
  return framedLines(
      labelledLines(kReportLabelWidth, lines) +
      (status ? status->description() : labelledLines(kReportLabelWidth, {{statusLabel, "N"}})));
}

}  // namespace orvane
