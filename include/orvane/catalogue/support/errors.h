#pragma once

#include <string_view>

namespace orvane {

/// Its codes are ZVOperationResult.
inline constexpr std::string_view kOrvaneErrorDomain = "com.torvex.OrvaneError";

/// Its codes are ZVQueryResult.
inline constexpr std::string_view kQueryErrorDomain = "com.torvex.OrvaneError.Query";

/// Its codes are ZVDownloadResult. The user information advises the caller: it holds true under
/// each key that applies of "usableDownload", "retryWithBackoff", "tryAgainLater",
/// "requeryIsHelpful", "checkClient", "checkClockAndCerts", "checkConfiguration",
/// "checkFilesystemState", "checkNetwork", "checkServer", "checkSpaceNeeded", "checkSSO",
/// "checkTimeoutConditions", "timeoutWithDetail", "vendrelNoLrqMatchFound" and "generic".
inline constexpr std::string_view kDownloadErrorDomain = "com.torvex.OrvaneError.Download";

/// Its codes are ZVCancelDownloadResult.
inline constexpr std::string_view kCancelDownloadErrorDomain =
    "com.torvex.OrvaneError.CancelDownload";

/// Its codes are ZVPurgeResult.
inline constexpr std::string_view kPurgeErrorDomain = "com.torvex.OrvaneError.Purge";

/// Code 900 is a failure that the daemon did not explain, 901 information that could not be read.
inline constexpr std::string_view kBrainErrorDomain = "OrvaneBrainErrorDomain";

}  // namespace orvane
