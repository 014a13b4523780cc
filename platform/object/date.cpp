#include "orvane/platform/object/date.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>

#include "orvane/platform/object/format.h"

namespace orvane {
namespace {

constexpr std::time_t kUnixTimeOf2001 = 978'307'200;
constexpr double kSecondsPerDay = 86'400;
/// Far outside the calendar, and far inside what std::time_t holds.
constexpr double kFarthestSeconds = 1e12;

struct Field {
  std::string_view symbol;
  int std::tm::*member;
  int origin;
  Format<1> format;
};

constexpr std::array<Field, 6> kFields{{
    {"yyyy", &std::tm::tm_year, 1900, "%04d"},
    {"MM", &std::tm::tm_mon, 1, "%02d"},
    {"dd", &std::tm::tm_mday, 0, "%02d"},
    {"HH", &std::tm::tm_hour, 0, "%02d"},
    {"mm", &std::tm::tm_min, 0, "%02d"},
    {"ss", &std::tm::tm_sec, 0, "%02d"},
}};

std::optional<std::tm> calendarTime(double secondsSince2001,
                                    std::tm* (*convert)(const std::time_t*, std::tm*)) {
  if (!(std::abs(secondsSince2001) < kFarthestSeconds)) {
    return std::nullopt;
  }
  const auto unixTime = static_cast<std::time_t>(std::floor(secondsSince2001)) + kUnixTimeOf2001;
  std::tm time{};
  if (convert(&unixTime, &time) == nullptr || time.tm_year < 1 - 1900 ||
      time.tm_year > 9999 - 1900) {
    return std::nullopt;
  }
  return time;
}

std::optional<std::tm> localTime(double secondsSince2001) {
  // localtime_r() alone would not notice that the time zone has changed.
  tzset();
  return calendarTime(secondsSince2001, localtime_r);
}

std::string filledIn(std::string_view pattern, const std::tm& time) {
  std::string text;
  while (!pattern.empty()) {
    const auto field = std::ranges::find_if(
        kFields, [pattern](const Field& each) { return pattern.starts_with(each.symbol); });
    if (field != kFields.end()) {
      text += formatText(field->format, time.*field->member + field->origin);
      pattern.remove_prefix(field->symbol.size());
    } else {
      text += pattern.front();
      pattern.remove_prefix(1);
    }
  }
  return text;
}

}  // namespace

Date Date::now() {
  const auto since2001 =
      std::chrono::system_clock::now().time_since_epoch() - std::chrono::seconds(kUnixTimeOf2001);
  return Date(std::chrono::duration<double>(since2001).count());
}

Date Date::fromUnixTime(double secondsSince1970) {
  return Date(secondsSince1970 - kUnixTimeOf2001);
}

std::optional<std::string> Date::formatted(std::string_view pattern) const {
  const auto time = localTime(seconds_);
  return time ? OptionalString(filledIn(pattern, *time)) : std::nullopt;
}

std::optional<std::int64_t> Date::wholeDaysUntil(Date other) const {
  const auto from = localTime(seconds_);
  const auto to = localTime(other.seconds_);
  if (!from || !to) {
    return std::nullopt;
  }
  // Counted on the wall clock, where a day stays a day when daylight saving begins or ends.
  const auto shift = static_cast<double>(to->tm_gmtoff - from->tm_gmtoff);
  return static_cast<std::int64_t>((other.seconds_ - seconds_ + shift) / kSecondsPerDay);
}

std::string Date::description() const {
  const auto time = calendarTime(seconds_, gmtime_r);
  return time ? filledIn("yyyy-MM-dd HH:mm:ss +0000", *time) : Value(seconds_).description();
}

}  // namespace orvane
