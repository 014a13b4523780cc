#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/autoasset/records/summary_table.h"
#include "orvane/platform/object/value.h"

namespace orvane {

enum class Alignment : std::uint8_t { kLeft, kRight };

/// One record's cell in one column. The key is also the column's header.
struct TableCell {
  std::string_view key;
  /// Printed as by `%@`, but blank when absent.
  Value content;
  Alignment alignment = Alignment::kLeft;
};

/// A class gives its table nothing but the cells of a record, in the order of the columns. Where
/// only the keys matter, the row of a default-constructed record serves.
using TableRow = std::vector<TableCell>;

/// @name The steps that SummaryTable describes
/// @{
Dictionary newTableColumns(const TableRow& row);
void widenTableColumns(const TableRow& row, Dictionary& columns);
std::string tableHeaderLine(const TableRow& row, const Dictionary& columns);
std::string tableBannerLine(const TableRow& row, const Dictionary& columns);
std::string tableRowLine(const TableRow& row, const Dictionary& columns);
std::string paddedToReference(std::string_view text, std::string_view reference,
                              std::string_view padding, bool isBefore);
/// @}

// A class T that derives from SummaryTable<T> befriends it, has a private `tableRow() const`, and
// says `template class SummaryTable<T>;` in its source.

template <class T>
Dictionary SummaryTable<T>::summaryNewMaxColumnStrings() {
  return newTableColumns(T().tableRow());
}

template <class T>
void SummaryTable<T>::summaryBuildMaxColumnStrings(Dictionary& columns) const {
  widenTableColumns(static_cast<const T&>(*this).tableRow(), columns);
}

template <class T>
std::string SummaryTable<T>::summaryPaddedHeader(const Dictionary& columns) {
  return tableHeaderLine(T().tableRow(), columns);
}

template <class T>
std::string SummaryTable<T>::summaryPaddedBanner(const Dictionary& columns) {
  return tableBannerLine(T().tableRow(), columns);
}

template <class T>
std::string SummaryTable<T>::summaryPadded(const Dictionary& columns) const {
  return tableRowLine(static_cast<const T&>(*this).tableRow(), columns);
}

template <class T>
std::string SummaryTable<T>::summaryPaddedString(std::string_view text,
                                                 std::string_view paddingToLenghtOfString,
                                                 std::string_view paddingWith, bool paddingBefore) {
  return paddedToReference(text, paddingToLenghtOfString, paddingWith, paddingBefore);
}

}  // namespace orvane
