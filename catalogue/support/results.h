#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "orvane/catalogue/support/results.h"
#include "orvane/platform/object/format.h"

namespace orvane {

/// The row of a table that is indexed by code; null for a code outside it.
template <class Row, std::size_t Size>
const Row* rowForCode(const Row (&table)[Size], std::int64_t code) {
  return static_cast<std::uint64_t>(code) < Size ? &table[code] : nullptr;
}

/// The name of a code in a table of names or of rows that have one; else `fallback` with the code.
template <class Row, std::size_t Size>
std::string nameForCode(const Row (&table)[Size], std::int64_t code, Format<1> fallback) {
  const Row* row = rowForCode(table, code);
  if (row == nullptr) {
    return formatText(fallback, static_cast<std::uint64_t>(code));
  }
  if constexpr (requires { row->name; }) {
    return row->name;
  } else {
    return *row;
  }
}

std::string stringForZVQueryResult(ZVQueryResult result);
std::string stringForZVQueryReturnTypes(ZVQueryReturnTypes types);
std::string stringForZVAssetState(ZVAssetState state);
std::string stringForZVVyxError(ZVVyxError error);
std::string stringForZVOperationResult(ZVOperationResult result);
std::string stringForZVCancelDownloadResult(ZVCancelDownloadResult result);
std::string stringForZVPurgeResult(ZVPurgeResult result);
std::string stringForZVDownloadResult(ZVDownloadResult result);

/// @name The sentence that describes a code
/// @{
std::string errorStringForZVQueryResult(ZVQueryResult result);
std::string errorStringForZVCancelDownloadResult(ZVCancelDownloadResult result);
std::string errorStringForZVPurgeResult(ZVPurgeResult result);
inline std::string errorStringForPurgeResult(ZVPurgeResult result) {
  return errorStringForZVPurgeResult(result);
}
std::string errorStringForZVDownloadResult(ZVDownloadResult result);
/// @}

bool isQueryResultFailure(ZVQueryResult result);
/// Logs a code that it does not know.
bool isCancelDownloadResultFailure(ZVCancelDownloadResult result);
bool isDownloadResultFailure(ZVDownloadResult result);

bool isDownloadResultSuggestingTryAgainLater(ZVDownloadResult result);
bool isDownloadResultSuggestingCheckConfiguration(ZVDownloadResult result);

/// The advice that goes with a download result: each key that applies, with the value true.
Dictionary hintsForDownloadResult(ZVDownloadResult result);

}  // namespace orvane
