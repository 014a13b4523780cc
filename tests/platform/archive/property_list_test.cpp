/*
 * Checks property lists in both directions: the exact XML written for a value, the round trip of
 * values at the edges of their ranges, the looser XML that is still read, and the error code for
 * what is turned down. Writing and reading share the limit kMaxDepth, so one case goes right up to
 * it and others go one level past it.
 */
#include "platform/archive/property_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/archive/limits.h"
#include "tests/platform/archive/fixtures.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

using namespace test;
using enum ArchiveError;

std::string document(const std::string& content) { return "<plist>" + content + "</plist>"; }

TEST(PropertyList, WritesTheDocumentedForm) {
  // Dates count seconds from the start of 2001 in UTC. 86399.9 is 23:59:59.9, and its fraction is
  // cut off, not rounded up into the next day.
  const Dictionary root{{"a<", Array{true, -1, 0.5, Data("hi"), Date(86399.9)}}};
  EXPECT_EQ(encodePropertyList(root)->text(), R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
	<key>a&lt;</key>
	<array>
		<true/>
		<integer>-1</integer>
		<real>0.5</real>
		<data>aGk=</data>
		<date>2001-01-01T23:59:59Z</date>
	</array>
</dict>
</plist>
)");
}

TEST(PropertyList, ReadsBackWhatItWrites) {
  // The dates run from the first second of year 1 to the last of year 9999, the years that four
  // digits hold. The array with std::nan passes only if values compare a NaN as equal to itself.
  const Value roots[] = {
      Array{"", " a\r\n\t&<]]>\u00e9 ", Data(), false, Array(), Dictionary{{"", ""}}},
      Array{std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::uint64_t>::max()},
      Array{0.1, 5e-324, -std::numeric_limits<double>::infinity(), std::nan("")},
      Array{Date(-63113904000), Date(-1), Date(252423993599)},
      nested(1, kMaxDepth),
  };
  for (const Value& root : roots) {
    EXPECT_EQ(decodePropertyList(encodePropertyList(root).value()), root);
  }
}

TEST(PropertyList, ReadsWhatOthersWrite) {
  // The DOCTYPE may name an outside document as long as no entity is used. Text, CDATA and the
  // reference &#98; join into "a<b", and white space is skipped around a number and inside base64.
  const std::string xml =
      R"(<!DOCTYPE plist SYSTEM "http://example.com/list.dtd">)" +
      document(
          "<array><!-- note --><string>a<![CDATA[<]]>&#98;</string><string/><dict/>"
          "<integer> +4 </integer><real>+infinity</real><data>\n\taG\n\tk=\n</data></array>");
  EXPECT_EQ(
      decodePropertyList(Data(xml)),
      (Array{"a<b", "", Dictionary(), 4, std::numeric_limits<double>::infinity(), Data("hi")}));
}

TEST(PropertyList, DoesNotWriteWhatXmlCannotCarry) {
  // Bytes that are not UTF-8 have a code of their own; valid characters that XML bars, such as
  // U+FFFF, count as unsupported. 252423993600 is the start of year 10000, one second past the
  // last date of the round trip.
  const std::pair<Value, ArchiveError> cases[] = {
      {Value(), kUnsupported},
      {Array{Null{}}, kUnsupported},
      {Url::fileUrl("/a"), kUnsupported},
      {Dictionary{{1, 1}}, kUnsupported},
      {Dictionary{{"\x01", 1}}, kUnsupported},
      {"\uFFFF", kUnsupported},
      {Date(252423993600), kUnsupported},
      {Date(std::nan("")), kUnsupported},
      {"\xff", kInvalidText},
      {nested(1, kMaxDepth + 1), kTooDeep},
  };
  for (const auto& entry : cases) {
    EXPECT_EQ(failureOf([&](Ref<Error>* error) { return encodePropertyList(entry.first, error); }),
              entry.second)
        << entry.first.oneLineDescription();
  }
}

TEST(PropertyList, RejectsEverythingElse) {
  std::string tooDeep = "<plist>";
  // The bound is inclusive, so kMaxDepth + 1 arrays are opened. None is closed, yet kTooDeep is
  // expected, so the depth has to be checked as an array opens, before its end is found missing.
  for (std::size_t level = 0; level <= kMaxDepth; ++level) {
    tooDeep += "<array>";
  }
  const std::string entity = document("<string>&e;</string>");
  // 18446744073709551616 is 2^64, one more than the greatest unsigned integer. A reference to &e;
  // is kUnsupported whether the entity is declared inline, declared as a file or not declared in
  // the text at all.
  const std::pair<std::string, ArchiveError> cases[] = {
      {"", kMalformed},
      {"<plist><true/>", kMalformed},
      {"<array><true/></array>", kMalformed},
      {"<plist/>", kMalformed},
      {document("<true/><true/>"), kMalformed},
      {document("<key>a</key>"), kMalformed},
      {document("<array>text</array>"), kMalformed},
      {document("<dict><true/></dict>"), kMalformed},
      {document("<dict><key>a</key></dict>"), kMalformed},
      {document("<string><true/></string>"), kMalformed},
      {document("<string>\xff</string>"), kMalformed},
      {document("<other/>"), kMalformed},
      {document("<integer>18446744073709551616</integer>"), kMalformed},
      {document("<integer>1.5</integer>"), kMalformed},
      {document("<real/>"), kMalformed},
      {document("<data>*</data>"), kMalformed},
      {document("<date>2001-02-29T00:00:00Z</date>"), kMalformed},
      {document("<date>2001-01-01T24:00:00Z</date>"), kMalformed},
      {tooDeep, kTooDeep},
      {R"(<!DOCTYPE plist [<!ENTITY e "text">]>)" + entity, kUnsupported},
      {R"(<!DOCTYPE plist [<!ENTITY e SYSTEM "/etc/passwd">]>)" + entity, kUnsupported},
      {R"(<!DOCTYPE plist SYSTEM "list.dtd">)" + entity, kUnsupported},
  };
  for (const auto& entry : cases) {
    EXPECT_EQ(
        failureOf([&](Ref<Error>* error) { return decodePropertyList(Data(entry.first), error); }),
        entry.second)
        << entry.first;
  }
}

}  // namespace
}  // namespace orvane
