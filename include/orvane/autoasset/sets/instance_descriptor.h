#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/autoasset/records/summary_table.h"
#include "orvane/autoasset/sets/atomic_entry.h"
#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// One atomic instance of a set as the service holds it. Immutable.
class ORVANE_EXPORT ZVAutoAssetSetInstanceDescriptor final
    : public Record<ZVAutoAssetSetInstanceDescriptor> {
 public:
  /// The arguments of the initialiser.
  struct Fields {
    OptionalString clientDomainName;
    OptionalString assetSetIdentifier;
    ZVAutoAssetSetAtomicEntries atomicInstanceEntries;
    bool isFullyDownloaded = false;
    bool neverBeenLocked = false;
    bool downloadUserInitiated = false;
    std::int64_t downloadedNetworkBytes = 0;
    std::int64_t downloadedFilesystemBytes = 0;
    bool stagedPriorToAvailable = false;
  };

  static Ref<ZVAutoAssetSetInstanceDescriptor> initForClientDomainName(Fields fields);

  const OptionalString& clientDomainName() const { return fields_.clientDomainName; }
  const OptionalString& assetSetIdentifier() const { return fields_.assetSetIdentifier; }
  const ZVAutoAssetSetAtomicEntries& atomicInstanceEntries() const {
    return fields_.atomicInstanceEntries;
  }
  bool isFullyDownloaded() const { return fields_.isFullyDownloaded; }
  bool neverBeenLocked() const { return fields_.neverBeenLocked; }
  bool downloadUserInitiated() const { return fields_.downloadUserInitiated; }
  std::int64_t downloadedNetworkBytes() const { return fields_.downloadedNetworkBytes; }
  std::int64_t downloadedFilesystemBytes() const { return fields_.downloadedFilesystemBytes; }
  bool stagedPriorToAvailable() const { return fields_.stagedPriorToAvailable; }

  std::string summary() const;
  /// With the number of the entries.
  std::string description() const override { return description(false); }
  std::string description(bool fullEntries) const;

  /// @name The steps that SummaryTable describes
  /// Every column is left-aligned, and the cell of the entries spans several lines.
  /// @{
  static Dictionary newMaxColumnStrings();
  void buildMaxColumnStrings(Dictionary& columns) const;
  static std::string paddedHeader(const Dictionary& columns);
  static std::string paddedBanner(const Dictionary& columns);
  std::string padded(const Dictionary& columns) const;
  static std::string paddedString(std::string_view text, std::string_view paddingToLenghtOfString,
                                  std::string_view paddingWith, bool paddingBefore);
  /// @}

 private:
  ORVANE_HIDDEN std::vector<TableCell> tableRow() const;
  void code(Coder& coder) override;

  Fields fields_;
};

}  // namespace orvane
