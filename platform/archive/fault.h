#pragma once

#include <string_view>

#include "orvane/platform/archive/archive.h"

namespace orvane {

/// What stopped a reader or a writer, before anyone has paid for an Error.
struct ArchiveFault {
  ArchiveError code;
  std::string_view reason;

  /// The error, described as the reason and then `detail`.
  Ref<Error> error(std::string_view detail = {}) const;
};

inline constexpr ArchiveFault kTooManyBytes{ArchiveError::kTooLarge, "too many bytes"};
inline constexpr ArchiveFault kTooManyValues{ArchiveError::kTooLarge, "too many values"};
inline constexpr ArchiveFault kTooManyLevels{ArchiveError::kTooDeep, "too many levels"};
inline constexpr ArchiveFault kNotUtf8{ArchiveError::kInvalidText, "a string that is not UTF-8"};
inline constexpr ArchiveFault kAbsentRoot{ArchiveError::kUnsupported, "no value to write"};

}  // namespace orvane
