/*
 * Reads an XML property list with expat, whose callbacks drive a stack of open containers. A start
 * tag opens a container or a leaf, character data gathers in the leaf, and an end tag parses the
 * leaf or closes the container and adds the result to the one around it. When the outermost
 * container closes, its one member becomes the root. The first fault from a handler stops the
 * parser, and read() then reports it with its line.
 */
#include <expat.h>

#include <charconv>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "orvane/platform/object/format.h"
#include "platform/archive/fault.h"
#include "platform/archive/iso_date.h"
#include "platform/archive/limits.h"
#include "platform/archive/property_list.h"

namespace orvane {
namespace {

constexpr ArchiveFault kNotXml{ArchiveError::kMalformed, "not well-formed XML"};
constexpr ArchiveFault kMisplaced{ArchiveError::kMalformed, "an element or text out of place"};
constexpr ArchiveFault kIncomplete{ArchiveError::kMalformed, "a value is missing"};
constexpr ArchiveFault kNoValue{ArchiveError::kMalformed, "an element that is no valid value"};
constexpr ArchiveFault kNeedsDoctype{ArchiveError::kUnsupported,
                                     "an entity or attribute of a DOCTYPE"};

// For text that is all white space, npos + 1 wraps to 0 and leaves it empty. The test for that
// must come before the last substr(), which would throw for a start of npos.
std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kWhiteSpace = " \t\r\n";
  text = text.substr(0, text.find_last_not_of(kWhiteSpace) + 1);
  return text.empty() ? text : text.substr(text.find_first_not_of(kWhiteSpace));
}

// None unless the number fits T and takes up the whole text, so "12x" and "" fail. from_chars()
// accepts no leading plus, so one is dropped here; "+-5" keeps its plus and fails.
template <class T>
Value parseNumber(std::string_view text) {
  if (text.starts_with('+') && !text.starts_with("+-")) {
    text.remove_prefix(1);
  }
  T number{};
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, number);
  return result.ec == std::errc() && result.ptr == end ? Value(number) : Value();
}

/// None for an unknown element, or content that does not fit it.
Value parseLeaf(std::string_view name, std::string_view content) {
  if (name == "string" || name == "key") {
    return content;
  }
  const std::string_view text = trimmed(content);
  if (name == "integer") {
    // Two types cover more than either could: 18446744073709551615 needs the unsigned one, -1 the
    // signed one.
    return text.starts_with('-') ? parseNumber<std::int64_t>(text)
                                 : parseNumber<std::uint64_t>(text);
  }
  if (name == "real") {
    return parseNumber<double>(text);
  }
  if (name == "data") {
    return Data::fromBase64(text);
  }
  if (name == "date") {
    return parseIsoDate(text);
  }
  return (name == "true" || name == "false") && text.empty() ? Value(name == "true") : Value();
}

// Needs an even number of members, as it reads them in pairs; end() refuses a dictionary whose
// last key has no value before calling this.
Dictionary dictionaryFrom(std::vector<Value> keysAndValues) {
  std::vector<DictionaryEntry> entries;
  entries.reserve(keysAndValues.size() / 2);
  for (std::size_t index = 0; index < keysAndValues.size(); index += 2) {
    entries.push_back({std::move(keysAndValues[index]), std::move(keysAndValues[index + 1])});
  }
  return Dictionary(std::move(entries));
}

// Reads one document. The parser keeps a plain pointer to the reader for its callbacks, so a
// reader must not be moved once it is built.
class PropertyListReader {
 public:
  PropertyListReader() : parser_(XML_ParserCreate(nullptr), &XML_ParserFree) {
    XML_Parser parser = parser_.get();
    XML_SetUserData(parser, this);
    XML_SetElementHandler(
        parser,
        [](void* self, const char* name, const char**) {
          handle(self, &PropertyListReader::start, name);
        },
        [](void* self, const char* name) { handle(self, &PropertyListReader::end, name); });
    XML_SetCharacterDataHandler(parser, [](void* self, const char* text, int size) {
      handle(self, &PropertyListReader::characters, {text, static_cast<std::size_t>(size)});
    });

    // Both kinds of declaration let a small document cost a great deal, and a skipped entity would
    // silently shorten a text.
    const auto refuse = [](void* self, auto...) {
      static_cast<PropertyListReader*>(self)->stop(kNeedsDoctype);
    };
    XML_SetEntityDeclHandler(parser, refuse);
    XML_SetAttlistDeclHandler(parser, refuse);
    XML_SetSkippedEntityHandler(parser, refuse);
  }

  Value read(std::string_view xml, Ref<Error>* error) {
    XML_Parser parser = parser_.get();
    // The cast to int holds because decodePropertyList() has already bounded the size. XML_TRUE
    // marks the input as complete, so a document that breaks off is an error.
    if (XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE) == XML_STATUS_OK) {
      return std::move(root_);
    }
    const auto line = XML_GetCurrentLineNumber(parser);
    // Without a fault of our own, the parser itself found the XML malformed, and its message is
    // used.
    setOut(error, fault_ != nullptr
                      ? fault_->error(formatText("at line %lu", line))
                      : kNotXml.error(formatText("%s at line %lu",
                                                 XML_ErrorString(XML_GetErrorCode(parser)), line)));
    return {};
  }

 private:
  /// Returns null, or the fault that ends the reading.
  using Handler = const ArchiveFault* (PropertyListReader::*)(std::string_view);

  /// An open "plist", "array" or "dict". A dictionary's members are its keys and values in turn.
  struct Container {
    bool isDictionary = false;
    std::vector<Value> members;

    // With 0 or 2 members a key comes next, with 1 or 3 the value of the last key.
    bool expectsKey() const { return isDictionary && members.size() % 2 == 0; }
  };

  static bool isCollection(std::string_view name) { return name == "array" || name == "dict"; }

  static void handle(void* self, Handler handler, std::string_view argument) {
    auto& reader = *static_cast<PropertyListReader*>(self);
    // A parser that was stopped may still report the end of the current element.
    if (reader.fault_ != nullptr) {
      return;
    }
    if (const ArchiveFault* fault = (reader.*handler)(argument)) {
      reader.stop(*fault);
    }
  }

  // Keeps only the address of `fault`, which must therefore outlive the reader, as the constants
  // do. XML_FALSE makes the stop final, so XML_Parse() returns an error and read() looks at the
  // fault.
  void stop(const ArchiveFault& fault) {
    fault_ = &fault;
    XML_StopParser(parser_.get(), XML_FALSE);
  }

  const ArchiveFault* start(std::string_view name) {
    if (open_.empty()) {
      open_.emplace_back();
      return name == "plist" ? nullptr : &kMisplaced;
    }
    // The bottom container is the "plist", which takes a single value. A leaf takes no elements,
    // and "key" must appear exactly where a dictionary expects one, so it is also refused in an
    // array.
    const bool isSecondRoot = open_.size() == 1 && !open_.back().members.empty();
    if (isInLeaf_ || isSecondRoot || open_.back().expectsKey() != (name == "key")) {
      return &kMisplaced;
    }
    if (++valueCount_ > kMaxValueCount) {
      return &kTooManyValues;
    }
    if (!isCollection(name)) {
      isInLeaf_ = true;
      content_.clear();
      return nullptr;
    }
    // The "plist" is on the stack too: at a size of 65 there are 64 collections open, and one more
    // would exceed kMaxDepth. The writer allows the same depth.
    if (open_.size() > kMaxDepth) {
      return &kTooManyLevels;
    }
    open_.push_back({.isDictionary = name == "dict"});
    return nullptr;
  }

  const ArchiveFault* characters(std::string_view text) {
    if (isInLeaf_) {
      // The parser may deliver one text in several pieces, so they are joined here and parsed only
      // at the end tag.
      content_ += text;
      return nullptr;
    }
    return trimmed(text).empty() ? nullptr : &kMisplaced;
  }

  const ArchiveFault* end(std::string_view name) {
    // start() lets nothing open inside a leaf, so an end tag met in one is the leaf's own.
    if (std::exchange(isInLeaf_, false)) {
      const Value& leaf = open_.back().members.emplace_back(parseLeaf(name, content_));
      return leaf.isPresent() ? nullptr : &kNoValue;
    }
    Container closed = std::move(open_.back());
    open_.pop_back();
    // An empty "plist" has no root, and a dictionary that does not expect a key has one still
    // waiting for its value. An empty array or dictionary is fine.
    if (open_.empty() ? closed.members.empty() : closed.isDictionary && !closed.expectsKey()) {
      return &kIncomplete;
    }
    if (open_.empty()) {
      root_ = std::move(closed.members.front());
    } else if (closed.isDictionary) {
      open_.back().members.emplace_back(dictionaryFrom(std::move(closed.members)));
    } else {
      open_.back().members.emplace_back(Array(std::move(closed.members)));
    }
    return nullptr;
  }

  std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser_;
  std::vector<Container> open_;
  bool isInLeaf_ = false;
  std::string content_;
  // Counts keys, leaves and collections, but not the "plist" itself.
  std::size_t valueCount_ = 0;
  Value root_;
  const ArchiveFault* fault_ = nullptr;
};

}  // namespace

Value decodePropertyList(const Data& xml, Ref<Error>* error) {
  if (xml.size() > kMaxEncodedSize) {
    setOut(error, kTooManyBytes.error());
    return {};
  }
  return PropertyListReader().read(xml.text(), error);
}

}  // namespace orvane
