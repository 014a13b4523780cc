#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "orvane/export.h"
#include "orvane/platform/object/value.h"

namespace orvane {
namespace detail {

/// One placeholder: `%`, `{annotation}`, flags, width, `.precision`, length letters, conversion.
struct Placeholder {
  bool isLeftAligned = false;
  bool isZeroPadded = false;
  std::size_t width = 0;
  int precision = -1;
  char conversion = '\0';
};

/// Reads the placeholder that follows a `%` and takes it off the front of `rest`.
constexpr Placeholder takePlaceholder(std::string_view& rest) {
  const auto take = [&rest](char wanted) {
    const bool found = rest.starts_with(wanted);
    rest.remove_prefix(found ? 1 : 0);
    return found;
  };
  const auto takeNumber = [&rest] {
    int number = 0;
    for (; !rest.empty() && rest.front() >= '0' && rest.front() <= '9'; rest.remove_prefix(1)) {
      number = number * 10 + (rest.front() - '0');
    }
    return number;
  };

  if (take('{')) {
    rest.remove_prefix(rest.find('}') + 1);
  }
  Placeholder placeholder;
  placeholder.isLeftAligned = take('-');
  placeholder.isZeroPadded = take('0');
  placeholder.width = static_cast<std::size_t>(takeNumber());
  if (take('.')) {
    placeholder.precision = takeNumber();
  }
  while (take('l')) {
  }
  if (!rest.empty()) {
    placeholder.conversion = rest.front();
    rest.remove_prefix(1);
  }
  return placeholder;
}

/// Never defined: a call ends constant evaluation, and its name is the compiler's message.
void formatDoesNotMatchItsArguments();

ORVANE_EXPORT std::string formatValues(std::string_view format, std::span<const Value> arguments);

}  // namespace detail

/// A format that is known, at compile time, to take `ArgumentCount` arguments. Tables may hold one.
template <std::size_t ArgumentCount>
class Format {
 public:
  consteval Format(const char* text) : text_(text) {
    std::size_t count = 0;
    for (std::string_view rest = text_; rest.find('%') != std::string_view::npos;) {
      rest.remove_prefix(rest.find('%') + 1);
      const char conversion = detail::takePlaceholder(rest).conversion;
      if (std::string_view("@sdiuxf%").find(conversion) == std::string_view::npos) {
        detail::formatDoesNotMatchItsArguments();
      }
      count += conversion == '%' ? 0 : 1;
    }
    if (count != ArgumentCount) {
      detail::formatDoesNotMatchItsArguments();
    }
  }

  constexpr std::string_view text() const { return text_; }

 private:
  std::string_view text_;
};

/// Fills `format` with anything that converts to a Value, whatever the locale.
///
/// `%@` and `%s` print the argument's description, "(null)" for an absent one. `%d`, `%i`, `%u`,
/// `%x` and `%f` print a number (booleans and enumerations too) at its full width, whatever the
/// length letters say, and anything else as `%@` does. Widths count UTF-16 units.
template <class... Arguments>
std::string formatText(Format<sizeof...(Arguments)> format, const Arguments&... arguments) {
  const std::array<Value, sizeof...(Arguments)> values{Value(arguments)...};
  return detail::formatValues(format.text(), values);
}

}  // namespace orvane
