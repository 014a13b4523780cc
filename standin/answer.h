#pragma once

#include <string>

#include "orvane/autoasset/records/error.h"
#include "orvane/platform/object/value.h"

namespace orvane::standin {

/// What a script of the auto-asset service has to say to one request.
struct Answer {
  Dictionary payload;
  Ref<Error> error;
};

inline Answer refusal(ZVAutoAssetErrorCode code, const std::string& description) {
  return {.error = ZVAutoAssetError::buildError(code, "stand-in", nullptr, description)};
}

inline Answer notServed(const std::string& request) {
  return refusal(ZVAutoAssetErrorNotImplemented, request + " is not served");
}

}  // namespace orvane::standin
