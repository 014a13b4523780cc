/*
 * Checks dates, held as seconds since the start of 2001 in UTC, against calendar and clock.
 * Formatting and day counts follow the local zone, while descriptions are in UTC. The zone comes
 * from the TZ variable, which is shared by the process, so each test sets it before using a date.
 */
#include "orvane/platform/object/date.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace orvane {
namespace {

constexpr double kHour = 3600;

/// Five hours behind UTC, and four from the second Sunday of March.
void useZoneWithDaylightSaving() { setenv("TZ", "WIN5SUM,M3.2.0,M11.1.0", 1); }

TEST(Date, IsFormattedInTheLocalZoneAndDescribedInUtc) {
  useZoneWithDaylightSaving();
  // Date(0) is midnight UTC on 2001-01-01, five hours later than the local clock. Characters that
  // are no pattern letters, such as "100%", are copied.
  EXPECT_EQ(Date(0).formatted("yyyy-MM-dd HH:mm:ss 100%"), "2000-12-31 19:00:00 100%");
  // Half a second before the reference rounds down to 23:59:59, not towards zero.
  EXPECT_EQ(Date(-0.5).description(), "2000-12-31 23:59:59 +0000");
  setenv("TZ", "UTC0", 1);
  EXPECT_EQ(Date::fromUnixTime(0).formatted("yyyy-MM-dd"), "1970-01-01");
}

TEST(Date, CountsWholeDaysOnTheWallClock) {
  useZoneWithDaylightSaving();
  // Noon on 2021-03-13. The night that follows is an hour short.
  const Date noon = Date::fromUnixTime(1'615'654'800);
  const auto later = [noon](double seconds) { return Date(noon.secondsSince2001() + seconds); };
  EXPECT_EQ(noon.wholeDaysUntil(later(23 * kHour - 0.5)), 0);
  // From noon to noon is 23 hours across the change, so that already counts as one day. Going
  // back, 47 hours fall an hour short of two days and give -1.
  EXPECT_EQ(noon.wholeDaysUntil(later(23 * kHour)), 1);
  EXPECT_EQ(later(23 * kHour).wholeDaysUntil(noon), -1);
  EXPECT_EQ(noon.wholeDaysUntil(later(-47 * kHour)), -1);
}

TEST(Date, HasNoPlaceOutsideYearsOneTo9999) {
  setenv("TZ", "UTC0", 1);
  const double first = Date::fromUnixTime(-62'135'596'800).secondsSince2001();
  const double last = Date::fromUnixTime(253'402'300'799).secondsSince2001();
  EXPECT_EQ(Date(first).description(), "0001-01-01 00:00:00 +0000");
  EXPECT_EQ(Date(last).description(), "9999-12-31 23:59:59 +0000");
  for (const double seconds : {first - 1, last + 1, 1e300, -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(seconds);
    EXPECT_FALSE(Date(seconds).formatted("yyyy"));
    EXPECT_FALSE(Date(seconds).wholeDaysUntil(Date()));
    EXPECT_FALSE(Date().wholeDaysUntil(Date(seconds)));
  }
  // A date without a calendar place is described by its bare number of seconds.
  EXPECT_EQ(Date(1e300).description(), "1e+300");
}

}  // namespace
}  // namespace orvane
