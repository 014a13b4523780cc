#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/export.h"

namespace orvane {

/// A moment in time. Any double is a date, but only years 1 to 9999 have a place in the calendar.
class ORVANE_EXPORT Date {
 public:
  Date() = default;
  /// From seconds since 2001-01-01 00:00:00 UTC.
  explicit Date(double secondsSince2001) : seconds_(secondsSince2001) {}

  static Date now();
  static Date fromUnixTime(double secondsSince1970);

  double secondsSince2001() const { return seconds_; }

  /// The date in the local time zone, with ASCII digits whatever the locale. In `pattern`, "yyyy",
  /// "MM", "dd", "HH", "mm" and "ss" are fields and the rest stands for itself. None outside the
  /// calendar.
  std::optional<std::string> formatted(std::string_view pattern) const;

  /// Whole days of the local calendar from this date to `other`, negative when `other` is earlier.
  /// None when either is outside the calendar.
  std::optional<std::int64_t> wholeDaysUntil(Date other) const;

  /// "2001-01-01 00:00:00 +0000", always in UTC; outside the calendar, the bare seconds.
  std::string description() const;

  auto operator<=>(const Date&) const = default;

 private:
  double seconds_ = 0;
};

}  // namespace orvane
