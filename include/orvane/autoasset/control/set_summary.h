#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/autoasset/control/summary.h"
#include "orvane/autoasset/records/summary_table.h"
#include "orvane/autoasset/sets/status.h"
#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// The properties of a ZVAutoAssetSetSummary, and the arguments of its initialiser.
struct ZVAutoAssetSetSummaryFields {
  OptionalString clientDomainName;
  OptionalString assetSetIdentifier;
  ZVAutoAssetRepresentation assetSetRepresentation = ZVAutoAssetRepresentationNone;
  Ref<ZVAutoAssetSetStatus> setJobStatus;
  std::int64_t scheduledIntervalSecs = 0;
  /// Until the next scheduled run.
  std::int64_t scheduledRemainingSecs = 0;
  /// The delay after a push notification.
  std::int64_t pushDelaySecs = 0;
  std::int64_t activeClientCount = 0;
  std::int64_t activeMonitorCount = 0;
  std::int64_t maximumClientCount = 0;
  std::int64_t totalClientCount = 0;
};

/// The service's report on the job for one set. One thread at a time may change it.
class ORVANE_EXPORT ZVAutoAssetSetSummary final : public Record<ZVAutoAssetSetSummary>,
                                                  public ZVAutoAssetSetSummaryFields,
                                                  public SummaryTable<ZVAutoAssetSetSummary> {
 public:
  using Fields = ZVAutoAssetSetSummaryFields;

  static Ref<ZVAutoAssetSetSummary> initWithDomainName(Fields fields);

  /// "UNKNOWN" for a code that is not listed.
  static std::string_view assetSetRepresentationName(std::int64_t representation);
  std::string_view assetSetRepresentationName() const;

  std::string summary() const;
  /// One line for each property, and then the description of the status.
  std::string description() const override;

 private:
  friend SummaryTable;

  ORVANE_HIDDEN std::vector<TableCell> tableRow() const;
  void code(Coder& coder) override;
};

}  // namespace orvane
