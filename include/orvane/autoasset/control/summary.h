#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/autoasset/records/selector.h"
#include "orvane/autoasset/records/status.h"
#include "orvane/autoasset/records/summary_table.h"
#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// The state of a job of the service.
enum ZVAutoAssetRepresentation : std::int64_t {
  ZVAutoAssetRepresentationNone = 0,
  ZVAutoAssetRepresentationMonitor = 100,
  ZVAutoAssetRepresentationAwaitingSync = 200,
  ZVAutoAssetRepresentationAwaitingUnlock = 201,
  ZVAutoAssetRepresentationActive = 300,
  ZVAutoAssetRepresentationScheduled = 400,
  ZVAutoAssetRepresentationScheduledPushed = 401,
  ZVAutoAssetRepresentationVersionDownloaded = 500,
  ZVAutoAssetRepresentationCandidateForStaging = 600,
  ZVAutoAssetRepresentationAvailableForStaging = 601,
  ZVAutoAssetRepresentationBeingStaged = 602,
  ZVAutoAssetRepresentationStaged = 603,
};

/// The group in which content was staged.
enum ZVAutoAssetStageGroup : std::uint64_t {
  ZVAutoAssetStageGroupNone = 0,
  ZVAutoAssetStageGroupRequired = 1,
  ZVAutoAssetStageGroupOptional = 2,
};

/// The properties of a ZVAutoAssetSummary, and the arguments of its initialiser.
struct ZVAutoAssetSummaryFields {
  /// A summary hides this member behind its getter.
  Ref<ZVAutoAssetSelector> assetSelector;
  ZVAutoAssetRepresentation assetRepresentation = ZVAutoAssetRepresentationNone;
  bool assetWasPatched = false;
  bool assetIsStaged = false;
  Ref<ZVAutoAssetStatus> jobStatus;
  std::int64_t scheduledIntervalSecs = 0;
  /// Until the next scheduled run.
  std::int64_t scheduledRemainingSecs = 0;
  /// The delay after a push notification.
  std::int64_t pushDelaySecs = 0;
  std::int64_t activeClientCount = 0;
  std::int64_t activeMonitorCount = 0;
  std::int64_t maximumClientCount = 0;
  std::int64_t totalClientCount = 0;
  bool assetIsSecureOrvane = false;
  bool secureOrvaneIsPersonalized = false;
  bool secureOrvaneIsPrePersonalized = false;
  bool secureOrvaneIsGrafted = false;
  OptionalString secureOrvaneGraftPoint;
  ZVAutoAssetStageGroup stageGroup = ZVAutoAssetStageGroupNone;
  /// The OS version that staged content is meant for.
  OptionalString targetOS;
};

/// The service's report on the job for one auto asset. One thread at a time may change it.
class ORVANE_EXPORT ZVAutoAssetSummary final : public Record<ZVAutoAssetSummary>,
                                               public ZVAutoAssetSummaryFields,
                                               public SummaryTable<ZVAutoAssetSummary> {
 public:
  using Fields = ZVAutoAssetSummaryFields;

  static Ref<ZVAutoAssetSummary> initWithAssetSelector(Fields fields);

  /// "UNKNOWN" for a code that is not listed.
  static std::string_view assetRepresentationName(std::int64_t representation);
  std::string_view assetRepresentationName() const;

  const Ref<ZVAutoAssetSelector>& assetSelector() const { return Fields::assetSelector; }

  /// The texts under which the secure and staging properties are shown; "N/A" for one that does not
  /// apply. When any argument is null, it logs that, touches none of them and returns false.
  bool getStringsForSummaryProps(std::string* isSecure, std::string* isPersonalized,
                                 std::string* isPrePersonalized, std::string* isGrafted,
                                 std::string* graftPoint, std::string* stageGroupName,
                                 std::string* targetOSVersion) const;

  std::string summary() const;
  /// One line for each property, and then the description of the status.
  std::string description() const override;
  Dictionary newSummaryDictionary() const;

 private:
  friend SummaryTable;

  ORVANE_HIDDEN std::vector<TableCell> tableRow() const;
  void code(Coder& coder) override;
};

}  // namespace orvane
