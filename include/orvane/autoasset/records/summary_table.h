#pragma once

#include <string>
#include <string_view>

#include "orvane/export.h"
#include "orvane/platform/object/value.h"

namespace orvane {

struct TableCell;

/// Prints records of the class T as a table of aligned columns.
///
/// Start a dictionary of columns, widen it with every record, and then print the banner, the header
/// and each record's row with it. The dictionary maps each column's key to the widest text seen in
/// it, measured in UTF-16 units. Lines have no line end, and no cell is ever cut.
template <class T>
class ORVANE_EXPORT SummaryTable {
 public:
  /// Columns that are as wide as their keys.
  static Dictionary summaryNewMaxColumnStrings();
  /// Widens `columns` to hold this record's cells.
  void summaryBuildMaxColumnStrings(Dictionary& columns) const;

  static std::string summaryPaddedHeader(const Dictionary& columns);
  static std::string summaryPaddedBanner(const Dictionary& columns);
  /// This record's row. An absent cell is blank.
  std::string summaryPadded(const Dictionary& columns) const;

  /// `text`, filled up to the length of the reference with repeats of `paddingWith`.
  static std::string summaryPaddedString(std::string_view text,
                                         std::string_view paddingToLenghtOfString,
                                         std::string_view paddingWith, bool paddingBefore);

 protected:
  ~SummaryTable() = default;
};

}  // namespace orvane
