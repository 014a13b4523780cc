#pragma once

#include <cstdint>

namespace orvane {

/// @name Wait times with a meaning of their own
/// Any positive wait is a number of seconds. It is the service that waits, not the library.
/// @{

/// Do not wait.
inline constexpr std::int64_t kWaitNone = 0;
/// In a download of stage groups: wait until all groups are there.
inline constexpr std::int64_t kWaitForAllGroups = -1;
/// Wait as long as the service does by default.
inline constexpr std::int64_t kWaitDefault = -2;
/// Do not wait, and do not persist the request.
inline constexpr std::int64_t kWaitNoneNotPersisted = -3;
/// This kind of wait does not apply to the request.
inline constexpr std::int64_t kWaitNotApplicable = -101;

/// @}

}  // namespace orvane
