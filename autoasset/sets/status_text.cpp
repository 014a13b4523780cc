/*
 * Turns the status of an asset set into text: short forms for single fields, one bracketed line
 * for the whole status, and a long form with a labelled line for each value. The static methods
 * and the longer texts share the helpers for lock usage and staging selectors, so a change to a
 * helper's format shows in both. The static methods pass absence on as an empty optional, while
 * the long form prints an absent date as "N".
 */
#include <functional>

#include "autoasset/records/labelled_lines.h"
#include "autoasset/records/record_text.h"
#include "orvane/autoasset/sets/status.h"
#include "orvane/platform/object/format.h"
#include "platform/object/text.h"

namespace orvane {
namespace {

// The longest label below, latestDownloadedAtomicInstanceFromPreSUStaging, has 46 characters and
// so fits within this width.
constexpr std::size_t kLabelWidth = 48;

/// A date outside the calendar prints as its bare seconds.
std::string dateText(const std::optional<Date>& date) {
  return date ? date->formatted("yyyy-MM-dd_HH:mm:ss").value_or(date->description()) : "N";
}

// Flattens a dictionary of reasons, each holding lock counts by atomic instance, into one item per
// pair. For example, {"update": {"A": 2}} gives "{[lockReason:update atomicInstance:A
// lockCount:2]}". An empty dictionary gives "{}", which stays distinct from the empty optional of
// an absent one.
OptionalString lockUsageSummary(const std::optional<Dictionary>& lockUsage) {
  if (!lockUsage) {
    return std::nullopt;
  }
  std::vector<std::string> items;
  for (const auto& [reason, byInstance] : *lockUsage) {
    // A reason whose value is not a dictionary adds no item, so it leaves no trace in the text.
    if (const Dictionary* counts = byInstance.dictionary()) {
      for (const auto& [instance, count] : *counts) {
        items.push_back(formatText("[lockReason:%@ atomicInstance:%@ lockCount:%ld]", reason,
                                   instance, count.integerValue()));
      }
    }
  }
  return formatText("{%@}", joinedText(items, ",", std::identity()));
}

OptionalString selectorsSummary(const std::optional<Dictionary>& selectorsForStaging) {
  if (!selectorsForStaging) {
    return std::nullopt;
  }
  return formatText("{%@}", joinedText(*selectorsForStaging, ",", [](const DictionaryEntry& entry) {
                      // A value that is not an array keeps its place with a count of 0, unlike a
                      // malformed reason in the lock summary. A key A with two selectors and a key
                      // B with a plain string give "A:2" and "B:0".
                      const Array* selectors = entry.value.array();
                      return formatText("%@:%ld", entry.key,
                                        selectors != nullptr ? selectors->size() : 0);
                    }));
}

}  // namespace

// Static and given a reference, so that a caller without a status gets an empty optional instead
// of having to test first.
OptionalString ZVAutoAssetSetStatus::newCurrentLockUsageSummary(
    const Ref<ZVAutoAssetSetStatus>& status) {
  return status ? lockUsageSummary(status->currentLockUsage) : std::nullopt;
}

OptionalString ZVAutoAssetSetStatus::newCurrentLockUsageDetailed(
    const Ref<ZVAutoAssetSetStatus>& status) {
  // Either absence ends here, so the formatting below has a dictionary to print. That prints the
  // dictionary whole, where the summary picks out reasons, instances and counts.
  if (!status || !status->currentLockUsage) {
    return std::nullopt;
  }
  return formatText("%@", status->currentLockUsage);
}

OptionalString ZVAutoAssetSetStatus::newSelectorsForStagingSummary(
    const Ref<ZVAutoAssetSetStatus>& status) {
  return status ? selectorsSummary(status->selectorsForStaging) : std::nullopt;
}

std::string ZVAutoAssetSetStatus::summary() const {
  // The twelve arguments must keep the order of the placeholders. Counts fill the %ld ones and
  // text the %@ ones, so a new field needs its placeholder and its argument at the same position.
  return formatText(
      "[domain:%@|setID:%@|config:%ld|AIs:%ld(newer:%@[%ld])(latest:%@[%ld])|lookupRsp:%@(forConfig:%@)|user:%@|locks:%@]",
      clientDomainName_, assetSetIdentifier_, countOf(configuredAssetEntries),
      countOf(atomicInstancesDownloaded), orN(newerAtomicInstanceDiscovered),
      countOf(newerDiscoveredAtomicEntries), orN(latestDownloadedAtomicInstance),
      countOf(latestDowloadedAtomicInstanceEntries), yOrN(haveReceivedLookupResponse),
      yOrN(vendingAtomicInstanceForConfiguredEntries), yOrN(downloadUserInitiated),
      orN(lockUsageSummary(currentLockUsage)));
}

std::string ZVAutoAssetSetStatus::description() const {
  // The order here is the order of the lines passed on. Some labels differ from the members they
  // show: latestDownloadedInstance prints latestDownloadedAtomicInstance, and
  // vendingAtomicInstanceForConfigEntries prints vendingAtomicInstanceForConfiguredEntries.
  const std::vector<LabelledLine> lines{
      {"clientDomainName", clientDomainName_},
      {"assetSetIdentifier", assetSetIdentifier_},
      {"configuredAssetEntries", countOrN(configuredAssetEntries)},
      {"atomicInstancesDownloaded", countOrN(atomicInstancesDownloaded)},
      {"catalogCachedAssetSetID", orN(catalogCachedAssetSetID)},
      {"catalogDownloadedFromLive", orN(catalogDownloadedFromLive)},
      {"catalogLastTimeChecked", dateText(catalogLastTimeChecked)},
      {"catalogPostedDate", dateText(catalogPostedDate)},
      {"newerAtomicInstanceDiscovered", orN(newerAtomicInstanceDiscovered)},
      {"newerDiscoveredAtomicEntries", countOrN(newerDiscoveredAtomicEntries)},
      {"latestDownloadedInstance", orN(latestDownloadedAtomicInstance)},
      {"latestDowloadedInstanceEntries", countOrN(latestDowloadedAtomicInstanceEntries)},
      {"latestDownloadedAtomicInstanceFromPreSUStaging",
       yOrN(latestDownloadedAtomicInstanceFromPreSUStaging)},
      {"downloadedCatalogCachedAssetSetID", orN(downloadedCatalogCachedAssetSetID)},
      {"downloadedCatalogDownloadedFromLive", orN(downloadedCatalogDownloadedFromLive)},
      {"downloadedCatalogLastTimeChecked", dateText(downloadedCatalogLastTimeChecked)},
      {"downloadedCatalogPostedDate", dateText(downloadedCatalogPostedDate)},
      {"currentNotifications", summaryOf(currentNotifications)},
      {"currentNeedPolicy", summaryOr(currentNeedPolicy, "N")},
      {"schedulerPolicy", summaryOr(schedulerPolicy, "N")},
      {"stagerPolicy", summaryOr(stagerPolicy, "N")},
      {"haveReceivedLookupResponse", yOrN(haveReceivedLookupResponse)},
      {"vendingAtomicInstanceForConfigEntries", yOrN(vendingAtomicInstanceForConfiguredEntries)},
      {"downloadUserInitiated", yOrN(downloadUserInitiated)},
      {"downloadProgress", orN(downloadProgress())},
      {"downloadedNetworkBytes", downloadedNetworkBytes},
      {"downloadedFilesystemBytes", downloadedFilesystemBytes},
      {"currentLockUsage", orN(lockUsageSummary(currentLockUsage))},
      {"selectorsForStaging", orN(selectorsSummary(selectorsForStaging))},
      {"availableForUseError", summaryOr(availableForUseError, "N")},
      {"newerVersionError", summaryOr(newerVersionError, "N")},
  };
  return labelledLines(kLabelWidth, lines);
}

}  // namespace orvane
