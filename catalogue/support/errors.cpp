#include "catalogue/support/errors.h"

#include <utility>

#include "catalogue/support/results.h"

namespace orvane {

Ref<Error> ZVErrorWithUnderlyingUserInfoAndString(std::string_view domain, std::int64_t code,
                                                  const Ref<Error>& underlying,
                                                  const Dictionary& userInfo,
                                                  const OptionalString& description) {
  Dictionary merged{{Error::kLocalizedDescriptionKey, description},
                    {Error::kUnderlyingErrorKey, underlying}};
  for (const auto& [key, value] : userInfo) {
    merged.set(key, value);
  }
  return Error::make(domain, code, std::move(merged));
}

Ref<Error> ZVErrorForDownloadResultWithUnderlying(ZVDownloadResult result,
                                                  const Ref<Error>& underlying,
                                                  const OptionalString& description) {
  return ZVErrorWithUnderlyingUserInfoAndString(
      kDownloadErrorDomain, result, underlying, hintsForDownloadResult(result),
      description.value_or(errorStringForZVDownloadResult(result)));
}

Ref<Error> ZVErrorForCancelDownloadResultWithUnderlying(ZVCancelDownloadResult result,
                                                        const Ref<Error>& underlying,
                                                        const OptionalString& description) {
  return ZVErrorWithUnderlying(kCancelDownloadErrorDomain, result, underlying, "%@",
                               description.value_or(errorStringForZVCancelDownloadResult(result)));
}

Ref<Error> errorForQueryResult(ZVQueryResult result) {
  if (!isQueryResultFailure(result)) {
    return nullptr;
  }
  return ZVError(kQueryErrorDomain, result, "%@", errorStringForZVQueryResult(result));
}

Ref<Error> errorForPurgeResult(ZVPurgeResult result) {
  if (result == ZVPurgeSucceeded) {
    return nullptr;
  }
  return ZVError(kPurgeErrorDomain, result, "%@", errorStringForPurgeResult(result));
}

Ref<Error> errorForDownloadResult(ZVDownloadResult result, std::string_view subject) {
  if (!isDownloadResultFailure(result)) {
    return nullptr;
  }
  return ZVErrorForDownloadResultWithUnderlying(
      result, nullptr, formatText("%@ (%@)", errorStringForZVDownloadResult(result), subject));
}

Ref<Error> errorDueToVyx(const Ref<Error>& error) {
  return ZVError(error->domain(), error->code(), "%@ due to VYX_TYPE_ERROR",
                 error->localizedDescription());
}

}  // namespace orvane
