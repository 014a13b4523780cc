#include "orvane/autoasset/control/set_summary.h"

#include <utility>

#include "autoasset/control/job_counts.h"
#include "autoasset/records/record_text.h"

namespace orvane {

template class SummaryTable<ZVAutoAssetSetSummary>;

Ref<ZVAutoAssetSetSummary> ZVAutoAssetSetSummary::initWithDomainName(Fields fields) {
  auto job = std::make_shared<ZVAutoAssetSetSummary>();
  static_cast<Fields&>(*job) = std::move(fields);
  return job;
}

std::string_view ZVAutoAssetSetSummary::assetSetRepresentationName(std::int64_t representation) {
  return ZVAutoAssetSummary::assetRepresentationName(representation);
}

std::string_view ZVAutoAssetSetSummary::assetSetRepresentationName() const {
  return assetSetRepresentationName(assetSetRepresentation);
}

std::string ZVAutoAssetSetSummary::summary() const {
  return formatText("clientDomain:%@|asset(%@)[%@]|status:%@|%@", clientDomainName,
                    assetSetIdentifier, assetSetRepresentationName(),
                    summaryOr(setJobStatus, "NONE"), jobCountsSummary(*this));
}

std::string ZVAutoAssetSetSummary::description() const {
  std::vector<LabelledLine> lines = {
      {"clientDomainName", clientDomainName},
      {"assetSetIdentifier", assetSetIdentifier},
      {"assetSetRepresentation", assetSetRepresentationName()},
  };
  appendCountLines(*this, lines);
  return jobDescription(lines, "setJobStatus", setJobStatus);
}

TableRow ZVAutoAssetSetSummary::tableRow() const {
  TableRow row = {
      {"clientDomainName", clientDomainName},
      {"assetSetIdentifier", assetSetIdentifier},
      {"assetSetRepresentation", assetSetRepresentationName()},
      {"setJobStatus", summaryOr(setJobStatus, "NONE")},
  };
  appendCountCells(*this, row);
  return row;
}

void ZVAutoAssetSetSummary::code(Coder& coder) {
  coder.field("clientDomainName", clientDomainName);
  coder.field("assetSetIdentifier", assetSetIdentifier);
  coder.field("assetSetRepresentation", assetSetRepresentation);
  coder.field("setJobStatus", setJobStatus);
  codeCounts(coder, *this);
}

}  // namespace orvane
