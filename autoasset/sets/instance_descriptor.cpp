/*
 * Describes one downloaded instance of an asset set and prints it as a single line, a block of
 * labelled lines or a row of a padded table. The table methods share tableRow, which fixes the
 * names and order of the columns, so header, banner and rows line up. To print a table, start with
 * newMaxColumnStrings, pass the columns through buildMaxColumnStrings of each descriptor, and then
 * produce the header, banner and rows from the finished columns.
 */
#include "orvane/autoasset/sets/instance_descriptor.h"

#include <utility>

#include "autoasset/records/labelled_lines.h"
#include "autoasset/records/padded_table.h"
#include "autoasset/records/record_text.h"
#include "orvane/platform/object/format.h"
#include "platform/object/text.h"

namespace orvane {

Ref<ZVAutoAssetSetInstanceDescriptor> ZVAutoAssetSetInstanceDescriptor::initForClientDomainName(
    Fields fields) {
  auto record = std::make_shared<ZVAutoAssetSetInstanceDescriptor>();
  record->fields_ = std::move(fields);
  return record;
}

std::string ZVAutoAssetSetInstanceDescriptor::summary() const {
  // The entries appear as a number here, and some labels are shorter than the field names, such as
  // fsBytes for downloadedFilesystemBytes.
  return formatText(
      "[clientDomainName:%@, assetSetIdentifier:%@, numAtomicInstanceEntries:%ld, fullyDownloaded:%@, neverBeenLocked:%@, userInitiated:%@, networkBytes:%ld, fsBytes:%ld, stagedPrior:%@]",
      clientDomainName(), assetSetIdentifier(), countOf(atomicInstanceEntries()),
      yOrN(isFullyDownloaded()), yOrN(neverBeenLocked()), yOrN(downloadUserInitiated()),
      downloadedNetworkBytes(), downloadedFilesystemBytes(), yOrN(stagedPriorToAvailable()));
}

std::string ZVAutoAssetSetInstanceDescriptor::description(bool fullEntries) const {
  // With fullEntries the block holds the entries themselves, otherwise a text made from their
  // count. Value is the common type that lets one variable take either.
  const Value entries = fullEntries ? Value(atomicInstanceEntries())
                                    : entryCountText(countOf(atomicInstanceEntries()));
  const std::vector<LabelledLine> lines{
      {"clientDomainName", clientDomainName()},
      {"assetSetIdentifier", assetSetIdentifier()},
      {"atomicInstanceEntries", entries},
      {"fullyDownloaded", yOrN(isFullyDownloaded())},
      {"neverBeenLocked", yOrN(neverBeenLocked())},
      {"userInitiated", yOrN(downloadUserInitiated())},
      {"downloadedNetworkBytes", downloadedNetworkBytes()},
      {"downloadedFilesystemBytes", downloadedFilesystemBytes()},
      {"stagedPriorToAvailable", yOrN(stagedPriorToAvailable())},
  };
  return framedLines(labelledLines(32, lines));
}

Dictionary ZVAutoAssetSetInstanceDescriptor::newMaxColumnStrings() {
  // A default-constructed descriptor stands in for a real one, as its row has the same column
  // names. The columns therefore exist before any record has been looked at, and a table without
  // records can still have a header.
  return newTableColumns(ZVAutoAssetSetInstanceDescriptor().tableRow());
}

void ZVAutoAssetSetInstanceDescriptor::buildMaxColumnStrings(Dictionary& columns) const {
  // Updates the caller's columns in place. Run this for each descriptor of the table before a line
  // is printed, because lines made with earlier columns may not match later ones.
  widenTableColumns(tableRow(), columns);
}

std::string ZVAutoAssetSetInstanceDescriptor::paddedHeader(const Dictionary& columns) {
  return tableHeaderLine(ZVAutoAssetSetInstanceDescriptor().tableRow(), columns);
}

std::string ZVAutoAssetSetInstanceDescriptor::paddedBanner(const Dictionary& columns) {
  return tableBannerLine(ZVAutoAssetSetInstanceDescriptor().tableRow(), columns);
}

std::string ZVAutoAssetSetInstanceDescriptor::padded(const Dictionary& columns) const {
  // The columns are const here: a value that was not passed through buildMaxColumnStrings
  // beforehand does not widen them.
  return tableRowLine(tableRow(), columns);
}

std::string ZVAutoAssetSetInstanceDescriptor::paddedString(std::string_view text,
                                                           std::string_view paddingToLenghtOfString,
                                                           std::string_view paddingWith,
                                                           bool paddingBefore) {
  // The target length is given by a reference string and not by a number. No state of a descriptor
  // is involved.
  return paddedToReference(text, paddingToLenghtOfString, paddingWith, paddingBefore);
}

TableRow ZVAutoAssetSetInstanceDescriptor::tableRow() const {
  // A column added, removed or moved here changes header, banner and rows together. The names are
  // those that code uses as keys, so they differ in places from the labels in description:
  // isFullyDownloaded here, fullyDownloaded there. The entries are passed as they are, not as a
  // count.
  return {
      {"clientDomainName", clientDomainName()},
      {"assetSetIdentifier", assetSetIdentifier()},
      {"atomicInstanceEntries", atomicInstanceEntries()},
      {"isFullyDownloaded", yesOrNo(isFullyDownloaded())},
      {"neverBeenLocked", yesOrNo(neverBeenLocked())},
      {"downloadUserInitiated", yesOrNo(downloadUserInitiated())},
      {"downloadedNetworkBytes", downloadedNetworkBytes()},
      {"downloadedFilesystemBytes", downloadedFilesystemBytes()},
      {"stagedPriorToAvailable", yesOrNo(stagedPriorToAvailable())},
  };
}

void ZVAutoAssetSetInstanceDescriptor::code(Coder& coder) {
  coder.field("clientDomainName", fields_.clientDomainName);
  coder.field("assetSetIdentifier", fields_.assetSetIdentifier);
  coder.field("atomicInstanceEntries", fields_.atomicInstanceEntries);
  coder.field("isFullyDownloaded", fields_.isFullyDownloaded);
  coder.field("neverBeenLocked", fields_.neverBeenLocked);
  coder.field("downloadUserInitiated", fields_.downloadUserInitiated);
  coder.field("downloadedNetworkBytes", fields_.downloadedNetworkBytes);
  coder.field("downloadedFilesystemBytes", fields_.downloadedFilesystemBytes);
  coder.field("stagedPriorToAvailable", fields_.stagedPriorToAvailable);
}

}  // namespace orvane
