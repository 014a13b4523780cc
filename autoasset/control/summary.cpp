#include "orvane/autoasset/control/summary.h"

#include <utility>

#include "autoasset/control/job_counts.h"
#include "autoasset/records/code_names.h"
#include "autoasset/records/record_text.h"
#include "catalogue/support/log.h"
#include "platform/object/text.h"

namespace orvane {
namespace {

constexpr CodeName kRepresentationNames[] = {
    {ZVAutoAssetRepresentationNone, "None"},
    {ZVAutoAssetRepresentationMonitor, "Monitor"},
    {ZVAutoAssetRepresentationAwaitingSync, "AwaitingSync"},
    {ZVAutoAssetRepresentationAwaitingUnlock, "AwaitingUnlock"},
    {ZVAutoAssetRepresentationActive, "Active"},
    {ZVAutoAssetRepresentationScheduled, "Scheduled"},
    {ZVAutoAssetRepresentationScheduledPushed, "ScheduledPushed"},
    {ZVAutoAssetRepresentationVersionDownloaded, "VersionDownloaded"},
    {ZVAutoAssetRepresentationCandidateForStaging, "CandidateForStaging"},
    {ZVAutoAssetRepresentationAvailableForStaging, "AvailableForStaging"},
    {ZVAutoAssetRepresentationBeingStaged, "BeingStaged"},
    {ZVAutoAssetRepresentationStaged, "Staged"},
};

constexpr CodeName kStageGroupNames[] = {
    {ZVAutoAssetStageGroupRequired, "REQUIRED"},
    {ZVAutoAssetStageGroupOptional, "OPTIONAL"},
};

struct DisplayTexts {
  std::string secure;
  std::string personalized = "N/A";
  std::string prePersonalized = "N/A";
  std::string grafted = "N/A";
  std::string graftPoint = "N/A";
  std::string stageGroup = "N/A";
  std::string targetOS = "N/A";
};

DisplayTexts displayTexts(const ZVAutoAssetSummary& job) {
  DisplayTexts texts;
  texts.secure = yesOrNo(job.assetIsSecureOrvane);
  if (job.assetIsSecureOrvane) {
    texts.personalized = yesOrNo(job.secureOrvaneIsPersonalized);
    if (job.secureOrvaneIsPersonalized) {
      texts.grafted = yesOrNo(job.secureOrvaneIsGrafted);
      if (job.secureOrvaneIsGrafted) {
        texts.graftPoint = job.secureOrvaneGraftPoint.value_or("Unknown(error)");
      }
    }
    if (job.secureOrvaneIsPrePersonalized) {
      texts.prePersonalized = "YES";
    }
  }
  if (job.assetIsStaged) {
    texts.stageGroup = nameOfCode(kStageGroupNames, static_cast<std::int64_t>(job.stageGroup));
    texts.targetOS = job.targetOS.value_or("Unknown");
  }
  return texts;
}

}  // namespace

template class SummaryTable<ZVAutoAssetSummary>;

Ref<ZVAutoAssetSummary> ZVAutoAssetSummary::initWithAssetSelector(Fields fields) {
  auto job = std::make_shared<ZVAutoAssetSummary>();
  static_cast<Fields&>(*job) = std::move(fields);
  return job;
}

std::string_view ZVAutoAssetSummary::assetRepresentationName(std::int64_t representation) {
  return nameOfCode(kRepresentationNames, representation);
}

std::string_view ZVAutoAssetSummary::assetRepresentationName() const {
  return assetRepresentationName(assetRepresentation);
}

bool ZVAutoAssetSummary::getStringsForSummaryProps(std::string* isSecure,
                                                   std::string* isPersonalized,
                                                   std::string* isPrePersonalized,
                                                   std::string* isGrafted, std::string* graftPoint,
                                                   std::string* stageGroupName,
                                                   std::string* targetOSVersion) const {
  for (const std::string* out : {isSecure, isPersonalized, isPrePersonalized, isGrafted, graftPoint,
                                 stageGroupName, targetOSVersion}) {
    if (out == nullptr) {
      ORVANE_LOG_ERROR(autoAssetLog(), "Invalid arguments passed to getStringsForSummaryProps");
      return false;
    }
  }
  const DisplayTexts texts = displayTexts(*this);
  *isSecure = texts.secure;
  *isPersonalized = texts.personalized;
  *isPrePersonalized = texts.prePersonalized;
  *isGrafted = texts.grafted;
  *graftPoint = texts.graftPoint;
  *stageGroupName = texts.stageGroup;
  *targetOSVersion = texts.targetOS;
  return true;
}

std::string ZVAutoAssetSummary::summary() const {
  const DisplayTexts texts = displayTexts(*this);
  return formatText(
      "asset(%@)[%@]|patched:%@|staged:%@|secureOrvane:%@|personalized:%@|prePersonalized:%@|grafted:%@|graftPoint:%@|status:%@|%@|stageGroup:%@|targetOSVersion:%@",
      summaryOr(assetSelector(), "NONE"), assetRepresentationName(), yOrN(assetWasPatched),
      yOrN(assetIsStaged), texts.secure, texts.personalized, texts.prePersonalized, texts.grafted,
      texts.graftPoint, summaryOr(jobStatus, "NONE"), jobCountsSummary(*this), texts.stageGroup,
      texts.targetOS);
}

std::string ZVAutoAssetSummary::description() const {
  const DisplayTexts texts = displayTexts(*this);
  std::vector<LabelledLine> lines = {
      {"assetSelector", summaryOf(assetSelector())},
      {"assetRepresentation", assetRepresentationName()},
      {"assetWasPatched", yOrN(assetWasPatched)},
      {"assetIsStaged", yOrN(assetIsStaged)},
      {"assetIsSecureAsset", texts.secure},
      {"secureAssetIsPersonalized", texts.personalized},
      {"secureAssetIsPrePersonalized", texts.prePersonalized},
      {"secureOrvaneIsGrafted", texts.grafted},
      {"secureOrvaneGraftPoint", texts.graftPoint},
  };
  appendCountLines(*this, lines);
  lines.push_back({"stageGroup", texts.stageGroup});
  lines.push_back({"targetOSVersion", texts.targetOS});
  return jobDescription(lines, "jobStatus", jobStatus);
}

Dictionary ZVAutoAssetSummary::newSummaryDictionary() const {
  // It differs from the row of the table only in its nested records and in two flags.
  Dictionary dictionary;
  for (const TableCell& cell : tableRow()) {
    dictionary.set(cell.key, cell.content);
  }
  dictionary.remove("assetSelector");
  dictionary.set("assetSelector", summaryDictionaryOf(assetSelector()));
  dictionary.set("jobStatus", summaryDictionaryOf(jobStatus).value_or(Dictionary()));
  dictionary.set("assetWasPatched", yesOrNo(assetWasPatched));
  dictionary.set("assetIsStaged", yesOrNo(assetIsStaged));
  return dictionary;
}

TableRow ZVAutoAssetSummary::tableRow() const {
  const DisplayTexts texts = displayTexts(*this);
  TableRow row = {
      {"assetSelector", summaryOr(assetSelector(), "NONE")},
      {"assetRepresentation", assetRepresentationName()},
      {"assetWasPatched", yOrN(assetWasPatched)},
      {"assetIsStaged", yOrN(assetIsStaged)},
      {"assetIsSecureOrvane", texts.secure},
      {"secureOrvaneIsPersonalized", texts.personalized},
      {"secureOrvaneIsPrePersonalized", texts.prePersonalized},
      {"secureOrvaneIsGrafted", texts.grafted},
      {"secureOrvaneGraftPoint", texts.graftPoint},
      {"jobStatus", summaryOr(jobStatus, "NONE")},
  };
  appendCountCells(*this, row);
  row.push_back({"stageGroup", texts.stageGroup, Alignment::kRight});
  row.push_back({"targetOSKey", texts.targetOS, Alignment::kRight});
  return row;
}

void ZVAutoAssetSummary::code(Coder& coder) {
  coder.field("assetSelector", Fields::assetSelector);
  coder.field("assetRepresentation", assetRepresentation);
  coder.field("assetWasPatched", assetWasPatched);
  coder.field("assetIsStaged", assetIsStaged);
  coder.field("assetIsSecureOrvane", assetIsSecureOrvane);
  coder.field("secureOrvaneIsPersonalized", secureOrvaneIsPersonalized);
  coder.field("secureOrvaneIsPrePersonalized", secureOrvaneIsPrePersonalized);
  coder.field("secureOrvaneIsGrafted", secureOrvaneIsGrafted);
  coder.field("secureOrvaneGraftPoint", secureOrvaneGraftPoint);
  coder.field("jobStatus", jobStatus);
  codeCounts(coder, *this);
  coder.field("stageGroup", stageGroup);
  coder.field("targetOSKey", targetOS);
}

}  // namespace orvane
