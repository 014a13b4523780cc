#pragma once

#include <functional>

#include "orvane/export.h"
#include "orvane/platform/object/value.h"
#include "orvane/platform/queue/queue.h"

namespace orvane {

/// Receives the answer to an asynchronous command: exactly once, on the callback queue, and never
/// inside the call that sent the command. An empty handler is not called. A handler
/// must not throw: an exception that leaves one finds no handler on the library's thread, and
/// std::terminate ends the process.
///
/// The answer is a dictionary whose "Result" holds the command's result code, or an Error when the
/// exchange failed. A command that fails a check of its arguments sends nothing and answers with
/// its own request, "Result" set. A dictionary without "Result" reads as code 0, which is success.
using ZVReplyHandler = std::function<void(const Value& reply)>;

ORVANE_EXTERN_C_BEGIN

/// The serial queue "com.torvex.Orvane.client.callback", which runs every completion of the
/// catalogue. A completion must not block it waiting for another one.
ORVANE_EXPORT const Ref<Queue>& _getClientCallbackQueue();

/// Stores the keyed archive of `object` under `dataKey`, and its size under `lengthKey`. False,
/// with the message unchanged, when an argument is absent or the object cannot be archived.
ORVANE_EXPORT bool addObjectToMessage(const Value& object, Dictionary* message,
                                      const char* lengthKey, const char* dataKey);

ORVANE_EXTERN_C_END

}  // namespace orvane
