/*
 * Converts between a Date, counted in seconds from the start of 2001, and a UTC text of fixed
 * width. Writing rounds down to a whole second first; reading picks the fields from fixed places
 * and then relies on the writer to judge the result.
 */
#include "platform/archive/iso_date.h"

#include <charconv>
#include <chrono>
#include <cmath>

#include "orvane/platform/object/format.h"

namespace orvane {
namespace {

using namespace std::chrono;

constexpr sys_days kEpoch = 2001y / January / 1;
constexpr duration<double> kEarliest = sys_days(1y / January / 1) - kEpoch;
constexpr duration<double> kEnd = sys_days(10000y / January / 1) - kEpoch;
constexpr std::size_t kTextSize = 20;

}  // namespace

OptionalString isoDateText(Date date) {
  // Rounds down, not towards zero: -0.5 becomes -1, which is 2000-12-31T23:59:59Z. NaN needs its
  // own test, as it passes both comparisons and has no integer to be cast to.
  const double whole = std::floor(date.secondsSince2001());
  if (std::isnan(whole) || whole < kEarliest.count() || whole >= kEnd.count()) {
    return std::nullopt;
  }
  const sys_seconds moment = kEpoch + seconds(static_cast<std::int64_t>(whole));
  const sys_days midnight = floor<days>(moment);
  const year_month_day calendar(midnight);
  const hh_mm_ss clock(moment - midnight);
  return formatText("%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(calendar.year()),
                    static_cast<unsigned>(calendar.month()), static_cast<unsigned>(calendar.day()),
                    clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

std::optional<Date> parseIsoDate(std::string_view text) {
  // The fixed size also keeps every field below within the text.
  if (text.size() != kTextSize) {
    return std::nullopt;
  }
  const auto field = [text](std::size_t start, std::size_t size) {
    std::uint16_t number = 0;
    std::from_chars(&text[start], &text[start] + size, number);
    return number;
  };
  const year_month_day calendar(year(field(0, 4)), month(field(5, 2)), day(field(8, 2)));
  if (!calendar.ok()) {
    return std::nullopt;
  }
  // An hour of 24 gets through here, but is written back as 00 on the next day and so refused.
  const duration<double> elapsed = sys_days(calendar) - kEpoch + hours(field(11, 2)) +
                                   minutes(field(14, 2)) + seconds(field(17, 2));
  // Writing it back checks the separators, the digits and the ranges at once.
  const Date date(elapsed.count());
  return isoDateText(date) == text ? std::optional(date) : std::nullopt;
}

}  // namespace orvane
