/*
 * Writes a value as an XML property list, one element to a line, indented by a tab for each level.
 * The writer walks the value recursively, and everything it appends goes through line(), which
 * watches the size. A fault passes straight back up through the calls and the partial text is
 * dropped, so a caller gets either a whole document or an error.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "platform/archive/fault.h"
#include "platform/archive/iso_date.h"
#include "platform/archive/limits.h"
#include "platform/archive/property_list.h"
#include "platform/object/text.h"

namespace orvane {
namespace {

constexpr ArchiveFault kOtherKind{ArchiveError::kUnsupported, "a kind that property lists lack"};
constexpr ArchiveFault kOtherKey{ArchiveError::kUnsupported, "a key that is not a string"};
constexpr ArchiveFault kOtherDate{ArchiveError::kUnsupported, "a date outside the calendar"};
constexpr ArchiveFault kForbidden{ArchiveError::kUnsupported, "a character that XML forbids"};

// Expects valid UTF-8, so that the searches match whole characters. The lambda takes an unsigned
// char because bytes from 0x80 up, negative in a signed char, would otherwise count as control
// characters.
bool isAllowedInXml(std::string_view text) {
  const auto isForbiddenControl = [](unsigned char byte) {
    return byte < ' ' && byte != '\t' && byte != '\n' && byte != '\r';
  };
  return std::none_of(text.begin(), text.end(), isForbiddenControl) &&
         text.find("\uFFFE") == std::string_view::npos &&
         text.find("\uFFFF") == std::string_view::npos;
}

std::string escaped(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (const char character : text) {
    switch (character) {
      case '&':
        result += "&amp;";
        break;
      case '<':
        result += "&lt;";
        break;
      case '>':
        result += "&gt;";
        break;
      case '\r':  // A reader would turn a bare one into a line feed.
        result += "&#13;";
        break;
      default:
        result += character;
    }
  }
  return result;
}

/// The shortest text that reads back as the same double.
std::string realText(double real) {
  // The longest result, such as -1.7976931348623157e+308, has 24 characters, so the conversion
  // cannot run out of room. It writes no terminating null, hence the explicit end.
  std::array<char, 32> digits;
  return {digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), real).ptr};
}

/// Each method returns null, or the fault that ends the writing.
class PropertyListWriter {
 public:
  const ArchiveFault* document(const Value& root) {
    // The results of these two lines can be ignored: the text only grows, so a later line()
    // reports an excess.
    line(0, R"(<?xml version="1.0" encoding="UTF-8"?>)");
    line(0, R"(<plist version="1.0">)");
    const ArchiveFault* fault = value(root, 0);
    return fault != nullptr ? fault : line(0, "</plist>");
  }

  const std::string& xml() const { return xml_; }

 private:
  const ArchiveFault* value(const Value& value, std::size_t depth) {
    switch (value.kind()) {
      case Value::Kind::kBoolean:
        return line(depth, value.boolValue() ? "<true/>" : "<false/>");
      case Value::Kind::kInteger:
        return leaf(depth, "integer", value.description());
      case Value::Kind::kReal:
        return leaf(depth, "real", realText(value.doubleValue()));
      case Value::Kind::kString:
        return text(depth, "string", value.text());
      case Value::Kind::kData:
        return leaf(depth, "data", value.data()->base64());
      case Value::Kind::kDate: {
        const OptionalString date = isoDateText(*value.date());
        return date ? leaf(depth, "date", *date) : &kOtherDate;
      }
      case Value::Kind::kArray:
        return collection(depth, "<array>", *value.array(), "</array>");
      case Value::Kind::kDictionary:
        return collection(depth, "<dict>", *value.dictionary(), "</dict>");
      default:
        return &kOtherKind;
    }
  }

  // Chosen by collection() for the members of a dictionary, where those of an array go to the
  // overload above. The key comes first and at the same depth as its value, the order in which the
  // reader pairs them.
  const ArchiveFault* value(const DictionaryEntry& entry, std::size_t depth) {
    const ArchiveFault* fault =
        entry.key.isString() ? text(depth, "key", entry.key.text()) : &kOtherKey;
    return fault != nullptr ? fault : value(entry.value, depth);
  }

  template <class Collection>
  const ArchiveFault* collection(std::size_t depth, std::string_view start,
                                 const Collection& members, std::string_view end) {
    // `depth` is the number of collections around this one. The root has 0, so the 64th level, at
    // depth 63, is the last one written.
    if (depth >= kMaxDepth) {
      return &kTooManyLevels;
    }
    line(depth, start);
    for (const auto& member : members) {
      if (const ArchiveFault* fault = value(member, depth + 1)) {
        return fault;
      }
    }
    return line(depth, end);
  }

  const ArchiveFault* text(std::size_t depth, const std::string& name, std::string_view text) {
    // Must come first, as isAllowedInXml() and escaped() look at bytes and do not notice a broken
    // sequence.
    if (!isValidUtf8(text)) {
      return &kNotUtf8;
    }
    return isAllowedInXml(text) ? leaf(depth, name, escaped(text)) : &kForbidden;
  }

  // Writes `content` as it is, so text must be escaped beforehand. Numbers, dates and base64
  // contain no markup characters.
  const ArchiveFault* leaf(std::size_t depth, const std::string& name, const std::string& content) {
    return line(depth, "<" + name + ">" + content + "</" + name + ">");
  }

  // No value takes fewer than nine bytes here, so the size limit also keeps the count of values.
  const ArchiveFault* line(std::size_t depth, std::string_view markup) {
    xml_.append(depth, '\t').append(markup).push_back('\n');
    // Checked after appending, so the text may exceed the limit by one line before the writing
    // ends.
    return xml_.size() > kMaxEncodedSize ? &kTooManyBytes : nullptr;
  }
  // A flag in a collection is the shortest member: a tab, the seven characters of <true/> and a
  // line feed. 134,217,728 / 9 is 14,913,080, below the 16,000,000 values that the reader accepts.
  static_assert(kMaxEncodedSize / 9 < kMaxValueCount);

  std::string xml_;
};

}  // namespace

std::optional<Data> encodePropertyList(const Value& root, Ref<Error>* error) {
  PropertyListWriter writer;
  if (const ArchiveFault* fault = root.isPresent() ? writer.document(root) : &kAbsentRoot) {
    setOut(error, fault->error());
    return std::nullopt;
  }
  return Data(writer.xml());
}

}  // namespace orvane
