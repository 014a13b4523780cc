#include "orvane/platform/object/error.h"

#include <utility>

#include "orvane/platform/object/format.h"
#include "platform/object/text.h"

namespace orvane {

Ref<Error> Error::make(std::string_view domain, std::int64_t code, Dictionary userInfo) {
  auto error = std::make_shared<Error>();
  error->domain_ = domain;
  error->code_ = code;
  error->userInfo_ = std::move(userInfo);
  return error;
}

Ref<Error> Error::fromErrno(int errorNumber, std::string_view what) {
  return make(kPosixDomain, errorNumber,
              {{kLocalizedDescriptionKey, formatText("%s: %s", what, errnoText(errorNumber))}});
}

Ref<Error> Error::underlyingError() const { return userInfo_[kUnderlyingErrorKey].object<Error>(); }

std::string Error::localizedDescription() const {
  for (const auto key : {kLocalizedDescriptionKey, kDescriptionKey, kDebugDescriptionKey}) {
    if (auto text = userInfo_[key].string()) {
      return *std::move(text);
    }
  }
  return formatText("%@ error %lld", domain_, code_);
}

std::string Error::description() const {
  std::string text = formatText("%@ error %lld", escapingControlCharacters(domain_), code_);
  if (!userInfo_.empty()) {
    text.append(" ").append(Value(userInfo_).oneLineDescription());
  }
  return text;
}

void Error::code(Coder& coder) {
  OptionalString domain = domain_;
  coder.field("domain", domain);
  if (coder.isDecoding()) {
    domain_ = std::move(domain).value_or("");
  }
  coder.field("code", code_);
  coder.entries(
      "userInfo", userInfo_,
      classes<Data, Date, std::string, Number, Array, Dictionary, Url, Null, Error, Set, Uuid>());
}

}  // namespace orvane
