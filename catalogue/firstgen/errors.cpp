#include "catalogue/firstgen/errors.h"

#include "catalogue/support/log.h"
#include "catalogue/support/results.h"
#include "orvane/catalogue/firstgen/constants.h"

namespace orvane {

Ref<Error> _YXCreateError(std::string_view domain, std::int64_t code, const Ref<Error>& underlying,
                          const OptionalString& description) {
  return Error::make(
      domain, code,
      {{Error::kDescriptionKey, description}, {Error::kUnderlyingErrorKey, underlying}});
}

Ref<Error> _YXErrorForV1Deprecation(std::string_view operation) {
  return Error::make(
      YXErrorDomain, kDeprecationErrorCode,
      {{Error::kLocalizedDescriptionKey,
        formatText("Deprecated YXAsset API is no longer supported: '%@'", operation)}});
}

Ref<Error> _YXErrorForZVError(const Ref<Error>& error) {
  if (!error) {
    return nullptr;
  }
  Dictionary userInfo = error->userInfo();
  userInfo.set(YXStateOperation, _YXStateForOrvaneState(userInfo[YXStateOperation]));
  return Error::make(YXErrorDomain, _YXErrorCodeForOrvaneErrorCode(error->code()),
                     std::move(userInfo));
}

std::int64_t _YXErrorCodeForOrvaneErrorCode(std::int64_t code) {
  static constexpr std::int8_t kCodes[] = {
      0,  1,  2,  3,  4,  5,  6,  7,  8,  -1,  // from 0
      9,  2,  10, 11, 12, -1, -1, -1, -1, -1,  // from 10
      13, 14, 15, 16, 17, 18, 19, 20, -1, 21,  // from 20
      22, -1, -1, 24,                          // from 30
  };
  const std::int8_t* translated = rowForCode(kCodes, code);
  return translated != nullptr ? *translated : -1;
}

// Both generations call every other state by the same name.
Value _YXStateForOrvaneState(const Value& state) {
  return state.text() == "DownloadStalled" ? Value(YXOperationStalled) : state;
}

Ref<Error> logged(Ref<Error> error) {
  ORVANE_LOG_INFO(catalogueLog(), "[%@:%d] %@", error->domain(), error->code(),
                  error->localizedDescription());
  return error;
}

void logDeprecation() {
  ORVANE_LOG_INFO(catalogueLog(), "Deprecated YXAsset API is no longer supported");
}

}  // namespace orvane
