/*
 * Checks the text helpers and `formatText`: UTF-8 validity and repair, numeric ordering,
 * replacement, path joining and printf-like formatting. Many inputs sit at a boundary, where
 * counting bytes, characters or UTF-16 units gives different results. Strings with an embedded NUL
 * use the `s` suffix, since a plain literal would end at the NUL.
 */
#include "platform/object/text.h"

#include <gtest/gtest.h>

#include <limits>

#include "orvane/platform/object/format.h"

namespace orvane {
namespace {

using namespace std::string_literals;

TEST(Text, TellsValidUtf8AndCountsItsUnits) {
  struct Case {
    std::string text;
    bool isValid;
    std::size_t units;
  };
  // The valid cases hold the first and last code points of their ranges; a character of four bytes
  // counts as two units. The invalid ones are overlong forms, a surrogate, a value past U+10FFFF,
  // a stray byte and a cut-off character. Each invalid byte counts as one unit: eight digits and
  // two such bytes make 10.
  for (const auto& [text, isValid, units] : std::vector<Case>{
           {"", true, 0},
           {"a\0b"s, true, 3},
           {"\xC2\x80\xE0\xA0\x80\xED\x9F\xBF", true, 3},
           {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", true, 4},
           {"\xC1\xBF", false, 2},
           {"\xE0\x9F\xBF", false, 3},
           {"\xF0\x8F\xBF\xBF", false, 4},
           {"\xED\xA0\x80", false, 3},
           {"\xF4\x90\x80\x80", false, 4},
           {"1234567\x80", false, 8},
           {"12345678\xE2\x82", false, 10},
       }) {
    SCOPED_TRACE(testing::PrintToString(text));
    EXPECT_EQ(isValidUtf8(text), isValid);
    EXPECT_EQ(utf16Length(text), units);
    EXPECT_TRUE(isValidUtf8(repairedUtf8(text)));
    EXPECT_EQ(repairedUtf8(text) == text, isValid);
  }
}

TEST(Text, OrdersDigitsAsNumbers) {
  // A run of digits compares as one number: "9.3" comes before "09.10" because 3 is less than 10.
  // The long runs exceed 64 bits and differ in the last digit only.
  const std::vector<std::string> rising{"",
                                        "0",
                                        "9",
                                        "9.3",
                                        "09.10",
                                        "10.2",
                                        "10A5",
                                        "10A40",
                                        "99999999999999999999998",
                                        "99999999999999999999999",
                                        "A",
                                        "a2",
                                        "\xC3\xA9"};
  for (std::size_t i = 0; i < rising.size(); ++i) {
    for (std::size_t j = 0; j < rising.size(); ++j) {
      // Each pair is compared in both directions, and each text with itself.
      EXPECT_TRUE(compareNumerically(rising[i], rising[j]) == (i <=> j))
          << rising[i] << " against " << rising[j];
    }
  }
  // Leading zeros do not count, so different texts can compare as equal.
  EXPECT_TRUE(compareNumerically("1.007", "01.7") == 0);
}

TEST(Text, ReplacesWholeCharacters) {
  // Three characters are replaced by two underscores each. "é" and "è" share their first byte, so
  // a replacement byte by byte would damage the "è" that has to stay.
  EXPECT_EQ(replacingCharacters("a.é/è", "./é", "__"), "a______è");
}

TEST(Text, JoinsPathsWithOneSlash) {
  EXPECT_EQ(appendingPathComponent("/a", "b"), "/a/b");
  EXPECT_EQ(appendingPathComponent("/a//", "//etc/b"), "/a/etc/b");
  EXPECT_EQ(appendingPathComponent("/", "b"), "/b");
}

TEST(Format, PrintsAnyArgument) {
  // The argument's own type decides what is printed: %d prints text and %@ prints true as 1. The
  // "%@" inside an argument is not expanded again.
  EXPECT_EQ(formatText("%{public}@|%s|%d|100%%|%@", OptionalString(), "%@\0"s, "text", true),
            "(null)|%@\0|text|100%|1"s);
}

TEST(Format, PrintsNumbersAtTheirFullWidth) {
  EXPECT_EQ(formatText("%d %llu %0lx %li", INT64_MIN, -1, 0xABCDEF012, 2.9),
            "-9223372036854775808 18446744073709551615 abcdef012 2");
  EXPECT_EQ(formatText("%f %.3f %.0f", 2, 1.23456, 7.6), "2.000000 1.235 8");
  // A sign, 309 digits, the point and six decimals make 317 characters, so no short fixed buffer
  // will do.
  EXPECT_EQ(formatText("%f", std::numeric_limits<double>::lowest()).size(), 317U);
}

TEST(Format, Pads) {
  EXPECT_EQ(formatText("%02ld|%02ld|%04d|%-4lld|%02x", 7, 123, -5, 12, 10), "07|123|-005|12  |0a");
  // Width counts UTF-16 units: "é" is one and gets two spaces, the emoji is two and gets one.
  EXPECT_EQ(formatText("%3s|%-3s|%3s", "é", "\xF0\x9F\x98\x80", ""), "  é|\xF0\x9F\x98\x80 |   ");
  // Zeros pad numbers only after the sign, as in "-005", and infinity is padded with spaces.
  EXPECT_EQ(formatText("%05f", std::numeric_limits<double>::infinity()), "  inf");
}

}  // namespace
}  // namespace orvane
