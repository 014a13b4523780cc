#include "orvane/autoasset/control/set_overview.h"

#include <utility>

#include "autoasset/control/job_counts.h"
#include "autoasset/records/record_text.h"

namespace orvane {

Ref<ZVAutoAssetSetOverview> ZVAutoAssetSetOverview::initWithDomainName(Fields fields) {
  auto overview = std::make_shared<ZVAutoAssetSetOverview>();
  static_cast<Fields&>(*overview) = std::move(fields);
  return overview;
}

std::string ZVAutoAssetSetOverview::summary() const {
  return formatText(
      "clientDomain:%@|assetIdentifier:%@|numConfiguredEntries:%ld|latestDownloadedEntry:%@|numDownloadedEntries:%ld|discoveredEntry:%@|%@",
      clientDomainName, assetSetIdentifier, countOf(configuredAssetEntries),
      latestDownloadedAtomicInstance.value_or("NONE"), countOf(downloadedAtomicInstances),
      discoveredAtomicInstance().value_or("NONE"), clientCountsSummary(*this));
}

std::string ZVAutoAssetSetOverview::description() const { return description(/*isFull=*/false); }

std::string ZVAutoAssetSetOverview::description(bool isFull) const {
  const auto listText = [isFull](const auto& list, const Value& absentText) -> Value {
    if (!isFull) {
      return entryCountText(countOf(list));
    }
    return list ? Value(*list) : absentText;
  };
  std::vector<LabelledLine> lines = {
      {"clientDomainName", clientDomainName},
      {"assetSetIdentifier", assetSetIdentifier},
      {"configuredAssetEntries", listText(configuredAssetEntries, std::nullopt)},
      {"latestDownloadedAtomicInstance", latestDownloadedAtomicInstance.value_or("NONE")},
      {"discoveredAtomicInstance", discoveredAtomicInstance().value_or("NONE")},
      {"downloadedAtomicInstances", listText(downloadedAtomicInstances, "NONE")},
  };
  appendCountLines(*this, lines);
  return framedLines(labelledLines(kReportLabelWidth, lines));
}

Dictionary ZVAutoAssetSetOverview::overviewNewMaxColumnStrings() {
  return newTableColumns(ZVAutoAssetSetOverview().tableRow());
}

void ZVAutoAssetSetOverview::overviewBuildMaxColumnStrings(Dictionary& columns) const {
  widenTableColumns(tableRow(), columns);
}

std::string ZVAutoAssetSetOverview::overviewPaddedHeader(const Dictionary& columns) {
  return tableHeaderLine(ZVAutoAssetSetOverview().tableRow(), columns);
}

std::string ZVAutoAssetSetOverview::overviewPaddedBanner(const Dictionary& columns) {
  return tableBannerLine(ZVAutoAssetSetOverview().tableRow(), columns);
}

std::string ZVAutoAssetSetOverview::overviewPadded(const Dictionary& columns) const {
  return tableRowLine(tableRow(), columns);
}

std::string ZVAutoAssetSetOverview::overviewPaddedString(std::string_view text,
                                                         std::string_view paddingToLenghtOfString,
                                                         std::string_view paddingWith,
                                                         bool paddingBefore) {
  return paddedToReference(text, paddingToLenghtOfString, paddingWith, paddingBefore);
}

TableRow ZVAutoAssetSetOverview::tableRow() const {
  TableRow row = {
      {"clientDomainName", clientDomainName},
      {"assetSetIdentifier", assetSetIdentifier},
      {"configuredAssetEntries", countOf(configuredAssetEntries)},
      {"latestDownloadedAtomicInstance", latestDownloadedAtomicInstance.value_or("NONE")},
      {"downloadedAtomicInstances",
       downloadedAtomicInstances ? Value(downloadedAtomicInstances->size()) : "NONE"},
      {"discoveredAtomicInstance", discoveredAtomicInstance().value_or("NONE")},
  };
  appendCountCells(*this, row);
  return row;
}

void ZVAutoAssetSetOverview::code(Coder& coder) {
  coder.field("clientDomainName", clientDomainName);
  coder.field("assetSetIdentifier", assetSetIdentifier);
  coder.field("configuredAssetEntries", configuredAssetEntries);
  coder.field("latestDownloadedAtomicInstance", latestDownloadedAtomicInstance);
  coder.field("downloadedAtomicInstances", downloadedAtomicInstances);
  coder.field("discoveredAtomicInstance", Fields::discoveredAtomicInstance);
  codeCounts(coder, *this);
}

}  // namespace orvane
