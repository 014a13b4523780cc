#pragma once

#include <functional>
#include <utility>

#include "orvane/catalogue/channel/message.h"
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

/// Calls a completion, unless it is empty, on the callback queue.
template <class Completion, class... Arguments>
void completeLater(Completion completion, Arguments... arguments) {
  if (completion) {
    _getClientCallbackQueue()->async(
        [completion = std::move(completion), arguments...] { completion(arguments...); });
  }
}

}  // namespace orvane
