/*
 * Checks parsing of URLs, work on their paths and conversion from file names. Parsing is strict
 * and yields nothing for bad text, whereas `fileUrl` accepts raw names and escapes them. Path
 * operations leave host, query and fragment as they are.
 */
#include "orvane/platform/object/url.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

namespace orvane {
namespace {

using namespace std::string_literals;

TEST(Url, RefusesWhatIsNoUrl) {
  // "%-1" would pass if the escape were read by a number parser that accepts a sign.
  for (const auto& text : {""s, "a b"s, "a\0b"s, "é"s, "a%"s, "a%4"s, "a%4g"s, "%-1"s, "<a>"s}) {
    EXPECT_FALSE(Url::parse(text)) << text;
  }
}

TEST(Url, WorksOnItsPathAlone) {
  struct Case {
    std::string text, path, last, appended, enclosing;
  };
  // The slash in "?q=/x" is no part of the path. An appended "?" is escaped, or it would begin a
  // query. A path with an escaped NUL stays undecoded, and the parent of the single name "a" is
  // "./".
  for (const auto& [text, path, last, appended, enclosing] : std::vector<Case>{
           {"https://[::1]:8/a/b%20c/?q=/x#f", "/a/b c", "b c",
            "https://[::1]:8/a/b%20c/n%3F?q=/x#f", "https://[::1]:8/a/?q=/x#f"},
           {"https://host", "", "", "https://host/n%3F", "https://host"},
           {"file:///", "/", "/", "file:///n%3F", "file:///"},
           {"file:/a%00b", "/a%00b", "a%00b", "file:/a%00b/n%3F", "file:/"},
           {"a/b:c", "a/b:c", "b:c", "a/b:c/n%3F", "a/"},
           {"a", "a", "a", "a/n%3F", "./"},
       }) {
    SCOPED_TRACE(text);
    const Url url = Url::parse(text).value();
    EXPECT_EQ(url.path(), path);
    EXPECT_EQ(url.lastPathComponent(), last);
    EXPECT_EQ(url.appendingPathComponent("/n?").absoluteString(), appended);
    EXPECT_EQ(url.deletingLastPathComponent().absoluteString(), enclosing);
  }
}

TEST(Url, CarriesAnyFileName) {
  // The leading "//" must not turn into a host, and the literal "%41" must not come back as "A".
  // Bytes from 1 to 255 follow, in no valid UTF-8 order; NUL cannot occur in a file name.
  std::string path = "//%41";
  for (int byte = 1; byte < 256; ++byte) {
    path += static_cast<char>(byte);
  }
  EXPECT_EQ(Url::parse(Url::fileUrl(path).absoluteString()).value().path(), path);
  EXPECT_EQ(Url::fileUrl("/a b/é", true).absoluteString(), "file:///a%20b/%C3%A9/");

  // A relative name is resolved against the working directory, so the next line depends on this
  // change.
  ASSERT_EQ(chdir("/dev"), 0);
  EXPECT_EQ(Url::fileUrl("null").absoluteString(), "file:///dev/null");
  EXPECT_TRUE(Url::parse("FILE:///a")->isFileUrl());
  EXPECT_FALSE(Url::parse("files:///a")->isFileUrl());
}

}  // namespace
}  // namespace orvane
