#include "platform/ipc/failure.h"

namespace orvane {

Ref<Error> failureOf(const Incoming& answer) {
  const Encoded reported = answer.message.entry(kFailureKey);
  if (!reported.isPresent()) {
    return answer.error;
  }
  Ref<Error> refusal;
  const Value error = reported.decode(classes<Error, Null>(), &refusal);
  return error.isPresent() ? error.object<Error>() : refusal;
}

}  // namespace orvane
