#pragma once

#include <cstdint>
#include <string_view>

#include "orvane/platform/object/error.h"

namespace orvane {

/// @name The codes that no catalogue error translates to
/// @{
inline constexpr std::int64_t kBackgroundDownloadErrorCode = 23;
inline constexpr std::int64_t kDataVaultErrorCode = 32;
inline constexpr std::int64_t kDeprecationErrorCode = 33;
/// @}

/// The text goes under the plain description key, not the localized one.
Ref<Error> _YXCreateError(std::string_view domain, std::int64_t code, const Ref<Error>& underlying,
                          const OptionalString& description);

/// The error of the retired operation of that name.
Ref<Error> _YXErrorForV1Deprecation(std::string_view operation);

/// The first-generation form of a catalogue error, whatever its domain; null for null.
Ref<Error> _YXErrorForZVError(const Ref<Error>& error);

/// -1 for a code that has no counterpart.
std::int64_t _YXErrorCodeForOrvaneErrorCode(std::int64_t code);

/// The first generation's name for the state of an operation.
Value _YXStateForOrvaneState(const Value& state);

/// Logs the domain, code and text of an error, and returns it.
Ref<Error> logged(Ref<Error> error);

/// Logs that a retired operation was called.
void logDeprecation();

}  // namespace orvane
