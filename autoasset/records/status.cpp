#include "orvane/autoasset/records/status.h"

#include <utility>
#include <vector>

#include "autoasset/records/labelled_lines.h"
#include "autoasset/records/record_text.h"
#include "orvane/platform/object/format.h"
#include "platform/object/text.h"

namespace orvane {
namespace {

/// The well-known attributes of available content. One of the wrong kind counts as missing.
struct ContentFacts {
  std::string assetFormat;
  OptionalString assetBuild;
  OptionalString minOSVersion;
  OptionalString maxOSVersion;
  OptionalString prerequisiteBuilds;
};

OptionalString joinedStrings(const Array* array) {
  OptionalString text;
  for (const Value& element : array != nullptr ? *array : Array()) {
    if (element.isString()) {
      (text ? text->append(",") : text.emplace()).append(element.text());
    }
  }
  return text;
}

ContentFacts contentFacts(const Dictionary& attributes) {
  return {
      .assetFormat = attributes["AssetFormat"].string().value_or("Rillpak"),
      .assetBuild = attributes["Build"].string(),
      .minOSVersion = attributes["_MinOSVersion"].string(),
      .maxOSVersion = attributes["_MaxOSVersion"].string(),
      .prerequisiteBuilds = joinedStrings(attributes["PrerequisiteAssetBuilds"].array()),
  };
}

std::vector<LabelledLine> contentLines(const ZVAutoAssetStatus& status, const char* noBuild,
                                       const char* none) {
  if (!status.availableForUseAttributes) {
    return {};
  }
  const ContentFacts facts = contentFacts(*status.availableForUseAttributes);
  return {
      {"assetFormat", facts.assetFormat},
      {"assetBuild", facts.assetBuild.value_or(noBuild)},
      {"minOSVersion", facts.minOSVersion.value_or(none)},
      {"maxOSVersion", facts.maxOSVersion.value_or(none)},
      {"prerequisiteAssetBuilds", facts.prerequisiteBuilds.value_or(none)},
  };
}

/// What the summary and the description print. They label one value differently.
std::vector<LabelledLine> textLines(const ZVAutoAssetStatus& status,
                                    std::string_view baseBytesLabel) {
  std::vector<LabelledLine> lines = {
      {"assetSelector", summaryOf(status.assetSelector)},
      {"notifications", summaryOf(status.notifications)},
      {"availableForUseAttributes", yOrN(status.availableForUseAttributes.has_value())},
      {"newerVersionAttributes", yOrN(status.newerVersionAttributes.has_value())},
      {"neverBeenLocked", yOrN(status.neverBeenLocked)},
      {"downloadUserInitiated", yOrN(status.downloadUserInitiated)},
      {"downloadProgress", summaryOr(status.downloadProgress(), "N")},
      {"downloadedNetworkBytes", status.downloadedNetworkBytes},
      {"downloadedFilesystemBytes", status.downloadedFilesystemBytes},
      {"downloadedAsPatch", yOrN(status.downloadedAsPatch)},
      {"patchedFromBaseSelector", summaryOr(status.patchedFromBaseSelector, "N")},
      {baseBytesLabel, status.patchedFromBaseFilesystemBytes},
      {"patchingAttempted", yOrN(status.patchingAttempted)},
      {"stagedPriorToAvailable", yOrN(status.stagedPriorToAvailable)},
      {"stagedFromOSVersion", orN(status.stagedFromOSVersion)},
      {"stagedFromBuildVersion", orN(status.stagedFromBuildVersion)},
      {"currentLockUsage", orN(lockUsageText(status.currentLockUsage))},
      {"availableForUseError", summaryOr(status.availableForUseError, "N")},
      {"patchingAttemptError", summaryOr(status.patchingAttemptError, "N")},
      {"newerVersionError", summaryOr(status.newerVersionError, "N")},
  };
  for (LabelledLine& line : contentLines(status, "Missing", "N")) {
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

Ref<ZVAutoAssetStatus> ZVAutoAssetStatus::initWithAssetSelector(Fields fields) {
  auto status = std::make_shared<ZVAutoAssetStatus>();
  static_cast<Fields&>(*status) = std::move(fields);
  return status;
}

OptionalString ZVAutoAssetStatus::newCurrentLockUsageSummary(const Ref<ZVAutoAssetStatus>& status) {
  return status ? lockUsageText(status->currentLockUsage) : std::nullopt;
}

Ref<ZVAutoAssetProgress> ZVAutoAssetStatus::downloadProgress() const {
  const std::lock_guard lock(progressMutex_);
  return Fields::downloadProgress;
}

void ZVAutoAssetStatus::setDownloadProgress(Ref<ZVAutoAssetProgress> progress) {
  const std::lock_guard lock(progressMutex_);
  Fields::downloadProgress.swap(progress);
}

Ref<ZVAutoAssetStatus> ZVAutoAssetStatus::copy() const {
  std::unique_lock lock(progressMutex_);
  Fields fields = *this;
  lock.unlock();

  fields.assetSelector = copyOfRecord(fields.assetSelector);
  fields.notifications = copyOfRecord(fields.notifications);
  fields.downloadProgress = copyOfRecord(fields.downloadProgress);
  fields.patchedFromBaseSelector = copyOfRecord(fields.patchedFromBaseSelector);
  return initWithAssetSelector(std::move(fields));
}

void ZVAutoAssetStatus::getAvailableForUseAttributesAssetFormat(
    OptionalString* assetFormat, OptionalString* assetBuild, OptionalString* minOSVersion,
    OptionalString* maxOSVersion, OptionalString* prerequisiteBuilds) const {
  if (!availableForUseAttributes) {
    return;
  }
  const ContentFacts facts = contentFacts(*availableForUseAttributes);
  setOut(assetFormat, facts.assetFormat);
  setOut(assetBuild, facts.assetBuild);
  setOut(minOSVersion, facts.minOSVersion);
  setOut(maxOSVersion, facts.maxOSVersion);
  setOut(prerequisiteBuilds, facts.prerequisiteBuilds);
}

std::string ZVAutoAssetStatus::summary() const {
  return formatText("[%@]", labelledValues(textLines(*this, "patchedFromBaseBytes"), "|"));
}

std::string ZVAutoAssetStatus::description() const {
  return labelledLines(32, textLines(*this, "patchedFromBaseFilesystemBytes"));
}

Dictionary ZVAutoAssetStatus::newSummaryDictionary() const {
  Dictionary dictionary = {
      {"assetSelector", summaryDictionaryOf(assetSelector)},
      {"notifications", summaryDictionaryOf(notifications)},
      {"availableForUseAttributes", yesOrNo(availableForUseAttributes.has_value())},
      {"newerVersionAttributes", yesOrNo(newerVersionAttributes.has_value())},
      {"neverBeenLocked", yesOrNo(neverBeenLocked)},
      {"downloadUserInitiated", yesOrNo(downloadUserInitiated)},
      {"downloadProgress", summaryDictionaryOf(downloadProgress()).value_or(Dictionary())},
      {"downloadedNetworkBytes", downloadedNetworkBytes},
      {"downloadedFilesystemBytes", downloadedFilesystemBytes},
      {"downloadedAsPatch", yesOrNo(downloadedAsPatch)},
      {"patchedFromBaseSelector",
       summaryDictionaryOf(patchedFromBaseSelector).value_or(Dictionary())},
      {"patchedFromBaseFilesystemBytes", patchedFromBaseFilesystemBytes},
      {"patchingAttempted", yesOrNo(patchingAttempted)},
      {"stagedPriorToAvailable", yesOrNo(stagedPriorToAvailable)},
      {"stagedFromOSVersion", stagedFromOSVersion.value_or("NO")},
      {"stagedFromBuildVersion", stagedFromBuildVersion.value_or("NO")},
      {"currentLockUsage", currentLockUsage.value_or(Dictionary())},
      {"availableForUseError", summaryOr(availableForUseError, "NO")},
      {"patchingAttemptError", summaryOr(patchingAttemptError, "NO")},
      {"newerVersionError", summaryOr(newerVersionError, "NO")},
  };
  for (const auto& [key, value] :
       contentLines(*this, "VALUE-SHOULD-BE-DEFINED-BUT-MISSING", "NO")) {
    dictionary.set(key, value);
  }
  return dictionary;
}

void ZVAutoAssetStatus::code(Coder& coder) {
  coder.failOnRefusal();
  coder.field("assetSelector", assetSelector);
  coder.field("notifications", notifications);
  coder.field("availableForUseAttributes", availableForUseAttributes, attributeClasses());
  coder.field("newerVersionAttributes", newerVersionAttributes, attributeClasses());
  coder.field("neverBeenLocked", neverBeenLocked);
  coder.field("downloadUserInitiated", downloadUserInitiated);
  // Another thread may replace the progress of a status that is being encoded. One that is being
  // decoded is not shared yet.
  Ref<ZVAutoAssetProgress> progress = coder.isDecoding() ? nullptr : downloadProgress();
  coder.field("downloadProgress", coder.isDecoding() ? Fields::downloadProgress : progress);
  coder.field("downloadedNetworkBytes", downloadedNetworkBytes);
  coder.field("downloadedFilesystemBytes", downloadedFilesystemBytes);
  coder.field("downloadedAsPatch", downloadedAsPatch);
  coder.field("patchedFromBaseSelector", patchedFromBaseSelector);
  coder.field("patchedFromBaseFilesystemBytes", patchedFromBaseFilesystemBytes);
  coder.field("patchingAttempted", patchingAttempted);
  coder.field("stagedPriorToAvailable", stagedPriorToAvailable);
  coder.field("stagedFromOSVersion", stagedFromOSVersion);
  coder.field("stagedFromBuildVersion", stagedFromBuildVersion);
  coder.field("currentLockUsage", currentLockUsage, classes<Dictionary, std::string, Number>());
  coder.field("availableForUseError", availableForUseError);
  coder.field("patchingAttemptError", patchingAttemptError);
  coder.field("newerVersionError", newerVersionError);
}

}  // namespace orvane
