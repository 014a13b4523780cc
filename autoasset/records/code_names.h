#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace orvane {

/// One row of a table that names the codes of an enumeration.
struct CodeName {
  std::int64_t code;
  std::string_view name;
};

constexpr std::string_view nameOfCode(std::span<const CodeName> names, std::int64_t code,
                                      std::string_view fallback = "UNKNOWN") {
  for (const CodeName& entry : names) {
    if (entry.code == code) {
      return entry.name;
    }
  }
  return fallback;
}

}  // namespace orvane
