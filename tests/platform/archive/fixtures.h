/*
 * Gives the archive tests compact input and compact failures: bytes from hex text, a value nested
 * to a chosen depth, and a failed call reduced to its error code. The two failure helpers wrap
 * their call in a lambda and hand it to failureOf, which supplies the error slot and sorts the
 * outcome.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/platform/archive/archive.h"
#include "orvane/platform/object/predicate.h"

namespace orvane::test {

inline Data fromHex(std::string_view hex) {
  // Two digits make one byte, so "1818" gives two bytes of 0x18, and an odd last digit is dropped
  // by the division.
  std::vector<std::uint8_t> bytes(hex.size() / 2);
  for (std::size_t index = 0; index < bytes.size(); ++index) {
    bytes[index] =
        static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(2 * index, 2)), nullptr, 16));
  }
  return Data(std::move(bytes));
}

inline const ClassList& everyKind() {
  return classes<Null, Number, std::string, Data, Date, Url, Uuid, Array, Dictionary, Set, Error,
                 Predicate>();
}

/// `value` inside that many arrays.
inline Value nested(Value value, std::size_t levels) {
  for (; levels > 0; --levels) {
    value = Array{value};
  }
  return value;
}

/// The code of the archive error that `operation` leaves in its out-argument.
template <class Operation>
std::optional<ArchiveError> failureOf(Operation operation) {
  Ref<Error> error;
  if (Value(operation(&error)).isPresent() || error == nullptr ||
      error->domain() != kArchiveErrorDomain) {
    // Success and an error of another domain look alike here; neither equals an expected code.
    return std::nullopt;
  }
  return static_cast<ArchiveError>(error->code());
}

inline std::optional<ArchiveError> archiveFailure(const Value& root) {
  return failureOf([&](Ref<Error>* error) { return archive(root, error); });
}

inline std::optional<ArchiveError> unarchiveFailure(const Data& data,
                                                    const ClassList& allowed = everyKind()) {
  return failureOf([&](Ref<Error>* error) { return unarchive(data, allowed, error); });
}

}  // namespace orvane::test
