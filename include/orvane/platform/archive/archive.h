#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "orvane/export.h"
#include "orvane/platform/object/class_list.h"
#include "orvane/platform/object/error.h"
#include "orvane/platform/object/value.h"

namespace orvane {

/// The domain of errors from archives and property lists; its codes are ArchiveError.
inline constexpr std::string_view kArchiveErrorDomain = "ArchiveErrorDomain";

/// Why something could not be written or read.
enum class ArchiveError : std::int64_t {
  kMalformed = 1,    ///< truncated, followed by more bytes, or not in the encoding at all
  kTooLarge = 2,     ///< too many bytes or values
  kTooDeep = 3,      ///< too many levels
  kInvalidText = 4,  ///< a string that is not UTF-8
  kRefused = 5,      ///< a kind or class outside the allow-list
  kUnsupported = 6,  ///< a value that the format cannot carry
};

/// The keyed archive of `root`. None, with an error, when `root` is absent, exceeds the limits of
/// the encoding, or holds invalid UTF-8 or an object that is not a record. An absent element of an
/// array is written as null.
ORVANE_EXPORT std::optional<Data> archive(const Value& root, Ref<Error>* error = nullptr);

/// The root of a keyed archive, of which nothing outside `allowed` is built; a record's own keys
/// bring their own lists. None, with an error, when the archive is damaged or the root is refused.
/// Safe on any bytes.
ORVANE_EXPORT Value unarchive(const Data& data, const ClassList& allowed,
                              Ref<Error>* error = nullptr);

/// The root of a keyed archive, when it is the record T or of a subclass.
template <class T>
Ref<T> unarchive(const Data& data, Ref<Error>* error = nullptr) {
  return unarchive(data, classes<T>(), error).template object<T>();
}

}  // namespace orvane
