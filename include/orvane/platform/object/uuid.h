#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>

#include "orvane/export.h"

namespace orvane {

/// A universally unique identifier (RFC 4122).
struct ORVANE_EXPORT Uuid {
  std::array<std::uint8_t, 16> bytes{};

  /// A version 4 identifier from the kernel's random source.
  static Uuid random();

  /// The canonical form, in upper case.
  std::string text() const;

  auto operator<=>(const Uuid&) const = default;
};

}  // namespace orvane
