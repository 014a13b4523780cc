/*
 * Finds the reported entry in an answer and decodes it, or falls back on the answer's own error.
 */
#include "platform/ipc/failure.h"

namespace orvane {

Ref<Error> failureOf(const Incoming& answer) {
  return failureOf(answer, answer.message.entry(kFailureKey));
}

Ref<Error> failureOf(const Incoming& answer, const Encoded& reported) {
  if (!reported.isPresent()) {
    return answer.error;
  }
  Ref<Error> refusal;
  // Null is accepted too, so an explicit null entry is no refusal.
  const Value error = reported.decode(classes<Error, Null>(), &refusal);
  return error.isPresent() ? error.object<Error>() : refusal;
}

}  // namespace orvane
