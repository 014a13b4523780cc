#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "orvane/catalogue/commands/download_options.h"
#include "orvane/catalogue/support/errors.h"
#include "orvane/catalogue/support/results.h"
#include "orvane/export.h"
#include "orvane/platform/object/error.h"

namespace orvane {

// The daemon's catalogue of available software versions. Each function may be called from any
// thread. A completion runs once, on the callback queue, and may be empty. It must not throw: an
// exception that leaves it finds no handler on the library's thread, and std::terminate ends the
// process.

/// Receives either the versions or an error.
using ZVSoftwareLookupDownloadCompletion = std::function<void(
    ZVDownloadResult result, const std::optional<Dictionary>& versions, const Ref<Error>& error)>;

/// The error is null when the result is no failure.
using ZVSoftwareLookupCancelCompletion =
    std::function<void(ZVCancelDownloadResult result, const Ref<Error>& error)>;

ORVANE_EXTERN_C_BEGIN

/// Downloads the catalogue, with the default options for null. A daemon that is not ready is asked
/// once more, two seconds later.
ORVANE_EXPORT void ZVSoftwareLookupStartDownload(const Ref<ZVDownloadOptions>& options,
                                                 ZVSoftwareLookupDownloadCompletion completion);

ORVANE_EXPORT void ZVSoftwareLookupCancelDownload(ZVSoftwareLookupCancelCompletion completion);

/// Waits for the entries that pass the filters; none on failure. Only a failure sets `error`.
///
/// Each filter may be absent. The platform and the prefixes are strings, and the last two are
/// dates, of which the day in the local time zone counts. Another kind is
/// ZVQueryParamsEncodeFailure.
ORVANE_EXPORT std::optional<std::vector<Dictionary>> ZVSoftwareLookupQuery(
    bool includeSupervised, const Value& platform, const Value& versionPrefix,
    const Value& supportedDevicePrefix, const Value& postedBefore, const Value& notExpiredBefore,
    Ref<Error>* error = nullptr);

/// The distinct versions of those entries, newest first; empty on failure.
ORVANE_EXPORT std::vector<std::string> ZVSoftwareLookupQueryVersionsOnly(
    bool includeSupervised, const Value& platform, const Value& versionPrefix,
    const Value& supportedDevicePrefix, const Value& postedBefore, const Value& notExpiredBefore,
    Ref<Error>* error = nullptr);

ORVANE_EXTERN_C_END

}  // namespace orvane
