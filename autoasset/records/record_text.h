#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvane/platform/object/error.h"
#include "orvane/platform/object/value.h"
#include "platform/object/text.h"

namespace orvane {

/// The record's `summary()`; none for an absent record.
template <class T>
OptionalString summaryOf(const Ref<T>& record) {
  return record ? OptionalString(record->summary()) : std::nullopt;
}

/// The summary of an error is its checkedSummary().
OptionalString summaryOf(const Ref<Error>& error);

template <class T>
std::string summaryOr(const Ref<T>& record, std::string_view fallback) {
  return summaryOf(record).value_or(std::string(fallback));
}

/// The record's `newSummaryDictionary()`; none for an absent record.
template <class T>
std::optional<Dictionary> summaryDictionaryOf(const Ref<T>& record) {
  return record ? std::optional(record->newSummaryDictionary()) : std::nullopt;
}

/// The record's `copy()`; null for an absent record.
template <class T>
Ref<T> copyOfRecord(const Ref<T>& record) {
  return record ? record->copy() : nullptr;
}

/// 0 for an absent collection.
template <class Collection>
std::size_t countOf(const std::optional<Collection>& collection) {
  return collection ? collection->size() : 0;
}

/// The value, or "N" for an absent one.
inline Value orN(Value value) { return value.isPresent() ? std::move(value) : "N"; }

/// The number of elements, or "N" for an absent collection.
template <class Collection>
Value countOrN(const std::optional<Collection>& collection) {
  return collection ? Value(collection->size()) : "N";
}

/// "[first,second]", or "N" for an absent list.
std::string namesOrN(const std::optional<std::vector<std::string>>& names);

/// The path for printing. One whose escapes do not decode to UTF-8 is shown as the whole URL.
OptionalString pathOf(const std::optional<Url>& url);

/// The dictionary on one line; none for an absent one.
OptionalString safeSummaryOf(const std::optional<Dictionary>& dictionary);

/// "0 entry", "1 entry", "2 entries".
std::string entryCountText(std::size_t count);

/// "NO_WAIT", "DEFAULT", or the number of seconds.
std::string waitText(std::int64_t seconds);

/// "{reason:count,...}"; none when there is no lock usage. A reason that is not a string prints as
/// "?", and a count that is not a number as 0.
OptionalString lockUsageText(const std::optional<Dictionary>& lockUsage);

}  // namespace orvane
