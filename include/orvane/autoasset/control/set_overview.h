#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/autoasset/records/summary_table.h"
#include "orvane/autoasset/sets/entry.h"
#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// The properties of a ZVAutoAssetSetOverview, and the arguments of its initialiser.
struct ZVAutoAssetSetOverviewFields {
  OptionalString clientDomainName;
  OptionalString assetSetIdentifier;
  std::optional<std::vector<Ref<ZVAutoAssetSetEntry>>> configuredAssetEntries;
  OptionalString latestDownloadedAtomicInstance;
  std::optional<std::vector<std::string>> downloadedAtomicInstances;
  /// An overview hides this member behind its getter.
  OptionalString discoveredAtomicInstance;
  std::int64_t activeClientCount = 0;
  std::int64_t activeMonitorCount = 0;
  std::int64_t maximumClientCount = 0;
  std::int64_t totalClientCount = 0;
};

/// One set as the service sees it. One thread at a time may change it.
class ORVANE_EXPORT ZVAutoAssetSetOverview final : public Record<ZVAutoAssetSetOverview>,
                                                   public ZVAutoAssetSetOverviewFields {
 public:
  using Fields = ZVAutoAssetSetOverviewFields;

  static Ref<ZVAutoAssetSetOverview> initWithDomainName(Fields fields);

  const OptionalString& discoveredAtomicInstance() const {
    return Fields::discoveredAtomicInstance;
  }

  std::string summary() const;
  /// One line for each property; the two lists are only counted.
  std::string description() const override;
  /// With `isFull`, the two lists are printed whole.
  std::string description(bool isFull) const;

  /// @name The steps that SummaryTable describes
  /// @{
  static Dictionary overviewNewMaxColumnStrings();
  void overviewBuildMaxColumnStrings(Dictionary& columns) const;
  static std::string overviewPaddedHeader(const Dictionary& columns);
  static std::string overviewPaddedBanner(const Dictionary& columns);
  std::string overviewPadded(const Dictionary& columns) const;
  static std::string overviewPaddedString(std::string_view text,
                                          std::string_view paddingToLenghtOfString,
                                          std::string_view paddingWith, bool paddingBefore);
  /// @}

 private:
  ORVANE_HIDDEN std::vector<TableCell> tableRow() const;
  void code(Coder& coder) override;
};

}  // namespace orvane
