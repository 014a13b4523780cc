#pragma once

#include <functional>
#include <utility>

#include "orvane/platform/object/error.h"

namespace orvane {

/// A completion that passes the result on and drops the error; empty when `completion` is.
template <class Result>
std::function<void(Result, const Ref<Error>&)> droppingError(
    std::function<void(Result)> completion) {
  if (!completion) {
    return nullptr;
  }
  return [completion = std::move(completion)](Result result, const Ref<Error>& /*error*/) {
    completion(result);
  };
}

}  // namespace orvane
