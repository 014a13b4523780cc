#include "orvane/platform/object/format.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/object/text.h"

namespace orvane::detail {
namespace {

constexpr int kDefaultPrecision = 6;

template <class Integer>
void appendInteger(std::string& text, Integer integer, int base) {
  std::array<char, 20> digits{};
  text.append(digits.data(),
              std::to_chars(digits.data(), digits.data() + digits.size(), integer, base).ptr);
}

void appendReal(std::string& text, double real, int precision) {
  // The largest real has one digit more than its exponent; then there are the sign and the point.
  constexpr std::size_t kLongestWholePart = std::numeric_limits<double>::max_exponent10 + 3;
  std::string digits(kLongestWholePart + static_cast<std::size_t>(precision), '\0');
  const auto result =
      std::to_chars(digits.data(), digits.data() + digits.size(),
                    std::isnan(real) ? std::abs(real) : real, std::chars_format::fixed, precision);
  text.append(digits.data(), result.ptr);
}

void appendUnpadded(std::string& text, const Placeholder& placeholder, const Value& argument) {
  if (argument.isString()) {
    text += argument.text();
    return;
  }
  switch (argument.isNumber() ? placeholder.conversion : '@') {
    case 'd':
    case 'i':
      return appendInteger(text, argument.integerValue(), 10);
    case 'u':
      return appendInteger(text, argument.unsignedValue(), 10);
    case 'x':
      return appendInteger(text, argument.unsignedValue(), 16);
    case 'f':
      return appendReal(text, argument.doubleValue(),
                        placeholder.precision < 0 ? kDefaultPrecision : placeholder.precision);
    default:
      text += argument.description();
  }
}

void appendArgument(std::string& text, const Placeholder& placeholder, const Value& argument) {
  const std::size_t start = text.size();
  appendUnpadded(text, placeholder, argument);
  if (placeholder.width == 0) {
    return;
  }
  const std::size_t length = utf16Length(std::string_view(text).substr(start));
  const std::size_t missing = length < placeholder.width ? placeholder.width - length : 0;
  if (placeholder.isLeftAligned) {
    text.append(missing, ' ');
  } else if (placeholder.isZeroPadded && argument.isNumber() &&
             std::isfinite(argument.doubleValue())) {
    text.insert(text[start] == '-' ? start + 1 : start, missing, '0');
  } else {
    text.insert(start, missing, ' ');
  }
}

}  // namespace

std::string formatValues(std::string_view format, std::span<const Value> arguments) {
  constexpr std::size_t kUsualArgumentSize = 16;
  std::string text;
  text.reserve(format.size() + arguments.size() * kUsualArgumentSize);
  auto argument = arguments.begin();
  for (auto percent = format.find('%'); percent != std::string_view::npos;
       percent = format.find('%')) {
    text += format.substr(0, percent);
    format.remove_prefix(percent + 1);
    const Placeholder placeholder = takePlaceholder(format);
    if (placeholder.conversion == '%') {
      text += '%';
    } else {
      appendArgument(text, placeholder, *argument++);
    }
  }
  text += format;
  return text;
}

}  // namespace orvane::detail
