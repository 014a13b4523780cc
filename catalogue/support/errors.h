#pragma once

#include <cstdint>
#include <string_view>

#include "orvane/catalogue/support/errors.h"
#include "orvane/catalogue/support/results.h"
#include "orvane/platform/object/error.h"
#include "orvane/platform/object/format.h"

namespace orvane {

/// An entry of `userInfo` holds over the description and the underlying error.
Ref<Error> ZVErrorWithUnderlyingUserInfoAndString(std::string_view domain, std::int64_t code,
                                                  const Ref<Error>& underlying,
                                                  const Dictionary& userInfo,
                                                  const OptionalString& description);

template <class... Arguments>
Ref<Error> ZVErrorWithUnderlying(std::string_view domain, std::int64_t code,
                                 const Ref<Error>& underlying, Format<sizeof...(Arguments)> format,
                                 const Arguments&... arguments) {
  return ZVErrorWithUnderlyingUserInfoAndString(domain, code, underlying, {},
                                                formatText(format, arguments...));
}

template <class... Arguments>
Ref<Error> ZVError(std::string_view domain, std::int64_t code, Format<sizeof...(Arguments)> format,
                   const Arguments&... arguments) {
  return ZVErrorWithUnderlying(domain, code, nullptr, format, arguments...);
}

/// Carries the hints of the result. Without a description, it takes that of the result.
Ref<Error> ZVErrorForDownloadResultWithUnderlying(ZVDownloadResult result,
                                                  const Ref<Error>& underlying,
                                                  const OptionalString& description = std::nullopt);

/// Without a description, it takes that of the result.
Ref<Error> ZVErrorForCancelDownloadResultWithUnderlying(
    ZVCancelDownloadResult result, const Ref<Error>& underlying,
    const OptionalString& description = std::nullopt);

/// The error that a result stands for; null when it is no failure.
Ref<Error> errorForQueryResult(ZVQueryResult result);
Ref<Error> errorForPurgeResult(ZVPurgeResult result);
/// The same for a download, whose description ends with `subject` in parentheses.
Ref<Error> errorForDownloadResult(ZVDownloadResult result, std::string_view subject);

/// The same error, described as a failure of the connection.
Ref<Error> errorDueToVyx(const Ref<Error>& error);

}  // namespace orvane
