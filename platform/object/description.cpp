#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "orvane/platform/object/format.h"
#include "orvane/platform/object/value.h"
#include "platform/object/text.h"

namespace orvane {
namespace {

using Kind = Value::Kind;

/// Enough for a SHA-256 digest to show in full.
constexpr std::size_t kMostBytesShown = 32;

/// The fewest digits that read back as `real`, with an exponent only at extreme magnitudes.
std::string realText(double real) {
  if (std::isnan(real)) {
    return "nan";
  }
  const bool isModerate = real == 0 || (std::abs(real) >= 1e-6 && std::abs(real) < 1e21);
  std::array<char, 32> digits{};
  const auto result =
      std::to_chars(digits.data(), digits.data() + digits.size(), real,
                    isModerate ? std::chars_format::fixed : std::chars_format::scientific);
  return {digits.data(), result.ptr};
}

std::string dataText(const Data& data) {
  const auto shown = data.bytes().first(std::min(data.size(), kMostBytesShown));
  std::string text = formatText("<%lu bytes", data.size());
  text += shown.empty() ? "" : ": ";
  text += hexText(shown);
  text += shown.size() < data.size() ? "...>" : ">";
  return text;
}

/// Writes a value with everything in it. Strings within a collection stand in quotes.
class Describer {
 public:
  explicit Describer(bool isOneLine) : isOneLine_(isOneLine) {}

  std::string describe(const Value& value) && {
    write(value);
    return std::move(text_);
  }

 private:
  void write(const Value& value) {
    switch (value.kind()) {
      case Kind::kNone:
        return writeText(kAbsentText);
      case Kind::kNull:
        return writeText("<null>");
      case Kind::kBoolean:
      case Kind::kInteger:
        return writeText(value.isLargeUnsigned() ? std::to_string(value.unsignedValue())
                                                 : std::to_string(value.integerValue()));
      case Kind::kReal:
        return writeText(realText(value.doubleValue()));
      case Kind::kString:
        return depth_ == 0 ? writeText(value.text()) : writeQuoted(value.text());
      case Kind::kData:
        return writeText(dataText(*value.data()));
      case Kind::kDate:
        return writeText(value.date()->description());
      case Kind::kUrl:
        return writeText(value.url()->absoluteString());
      case Kind::kUuid:
        return writeText(value.uuid()->text());
      case Kind::kArray:
        return writeCollection('[', *value.array(), ']');
      case Kind::kDictionary:
        return writeCollection('{', *value.dictionary(), '}');
      case Kind::kSet:
        return writeCollection('(', *value.set(), ')');
      case Kind::kObject:
        return writeText(value.object()->description());
    }
  }

  void write(const DictionaryEntry& entry) {
    write(entry.key);
    text_ += ": ";
    write(entry.value);
  }

  void writeText(std::string_view text) {
    if (isOneLine_ || depth_ > 0) {
      text_ += escapingControlCharacters(text);
    } else {
      text_ += text;
    }
  }

  void writeQuoted(std::string_view text) {
    text_ += '"';
    writeText(replacingCharacters(replacingCharacters(text, "\\", "\\\\"), "\"", "\\\""));
    text_ += '"';
  }

  template <class Collection>
  void writeCollection(char opening, const Collection& collection, char closing) {
    text_ += opening;
    ++depth_;
    for (const auto& element : collection) {
      if (&element != collection.begin()) {
        text_ += isOneLine_ ? ", " : ",";
      }
      breakLine();
      write(element);
    }
    --depth_;
    if (!collection.empty()) {
      breakLine();
    }
    text_ += closing;
  }

  void breakLine() {
    if (!isOneLine_) {
      text_ += '\n';
      text_.append(depth_ * 4, ' ');
    }
  }

  bool isOneLine_;
  std::size_t depth_ = 0;
  std::string text_;
};

}  // namespace

std::string Value::description() const { return Describer(/*isOneLine=*/false).describe(*this); }

std::string Value::oneLineDescription() const {
  return Describer(/*isOneLine=*/true).describe(*this);
}

}  // namespace orvane
