// The input is an XML property list. What is read from it is written and read again.

#include "orvane/platform/archive/archive.h"
#include "platform/archive/limits.h"
#include "platform/archive/property_list.h"
#include "tests/fuzz/harness.h"
#include "tests/fuzz/mutator.h"
#include "tests/fuzz/samples.h"

namespace orvane::fuzz {
namespace {

constexpr int kSampleCount = 64;

/// What the writer never produces.
constexpr std::string_view kForeignDocuments[] = {
    R"(<?xml version="1.0" encoding="ISO-8859-1"?><!DOCTYPE plist SYSTEM "b"><plist><dict/></plist>)",
    R"(<!DOCTYPE plist [<!ENTITY a "b">]><plist><string>&a;</string></plist>)",
    R"(<!DOCTYPE plist [<!ATTLIST plist a CDATA "b">]><plist><true/></plist>)",
    R"(<plist><!-- a --><?b c?><string><![CDATA[<]]>&#x1F600;&#13;&amp;</string></plist>)",
    R"(<plist><array><integer> +0x10 </integer><integer>18446744073709551615</integer><real>-1e999</real><data> YQ
== </data><date>9999-12-31T23:59:59Z</date></array></plist>)",
};

// A depth of 2 gives an array that holds one empty array.
std::string nestedArrays(int depth) {
  return depth == 0 ? "" : "<array>" + nestedArrays(depth - 1) + "</array>";
}

}  // namespace

std::vector<Data> prepare() {
  std::vector<Data> seeds(std::begin(kForeignDocuments), std::end(kForeignDocuments));
  // Nesting as deep as `kMaxDepth`, a depth that random samples may seldom reach.
  seeds.emplace_back("<plist>" + nestedArrays(kMaxDepth) + "</plist>");
  Random random;
  for (int count = 0; count < kSampleCount; ++count) {
    // Samples that the writer refuses are skipped, so there can be fewer than `kSampleCount` of
    // these seeds.
    if (const auto xml = encodePropertyList(sampleValue(propertyListClasses(), random))) {
      seeds.push_back(*xml);
    }
  }
  return seeds;
}

// Changes the bytes, the text of one element, or the value that the document stands for.
std::string mutate(std::string_view input, Random& random) {
  // The first two ways can find nothing to work on, and then fall through to mutateBytes() at the
  // end.
  const auto way = random() % 3;
  if (way == 0) {
    // The search starts at a random offset so that any element can be chosen, and the added one
    // keeps the modulo valid for empty input. In <string>ab</string>, a start of up to 10 gives
    // `end` 10 and `tagEnd` 7, so the text is the two bytes from 8. When either search fails, npos
    // makes the condition false.
    const std::size_t end = input.find("</", random() % (input.size() + 1));
    if (const std::size_t tagEnd = input.rfind('>', end); end < input.size() && tagEnd < end) {
      const std::string_view text = input.substr(tagEnd + 1, end - tagEnd - 1);
      return std::string(input).replace(tagEnd + 1, text.size(), mutateBytes(text));
    }
  } else if (way == 1) {
    // The value travels through an archive so that mutateArchive() can change its structure, then
    // becomes XML again. Either conversion may fail, for input that is no property list or for a
    // changed value that has no XML form.
    if (const auto archived = archive(decodePropertyList(Data(input)))) {
      const Data changed(mutateArchive(archived->text(), random));
      if (const auto xml = encodePropertyList(unarchive(changed, propertyListClasses()))) {
        return std::string(xml->text());
      }
    }
  }
  return mutateBytes(input);
}

// Input that is refused ends the run early, provided that it gave an error and no root. A root
// that was read must be writable, and must come back equal both from XML and from an archive
// limited to the property list classes.
void run(const Data& input) {
  Ref<Error> error;
  const Value root = decodePropertyList(input, &error);
  require(root.isPresent() != (error != nullptr), "there is either a root or an error");
  if (error) {
    return;
  }
  const std::optional<Data> written = encodePropertyList(root);
  require(written.has_value(), "what has been read can be written");
  require(decodePropertyList(*written) == root, "a round trip changes nothing");
  require(unarchive(archive(root).value_or(Data()), propertyListClasses()) == root,
          "an archive can carry a property list");
}

}  // namespace orvane::fuzz
