/*
 * Sends one control request, waits for the reply and picks out the value that the operation names.
 */
#include "autoasset/control/control_request.h"

#include <utility>

namespace orvane::control {

Value request(Channel& channel, const Voice& voice, const ControlOperation& operation,
              Dictionary payload, Ref<Error>* error) {
  // The read step holds the operation by reference, which works because this call waits for the
  // reply.
  return channel.runForResult(
      Call<Value>{
          .request = {.voice = voice, .operation = operation, .payload = std::move(payload)},
          .read = [&operation](const Reply& reply) -> Outcome<Value> {
            const ReplyValue& wanted = operation.replyValue;
            const Value& value = reply.message[wanted.key];
            // Without a check, even an absent value counts as success.
            if (wanted.isExpected != nullptr && !wanted.isExpected(value)) {
              return Failure{.code = wanted.missingCode, .description = wanted.missing};
            }
            reply.logSuccess([&] { return operation.name; });
            return std::tuple(value);
          }},
      error);
}

}  // namespace orvane::control
