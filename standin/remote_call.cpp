/*
 * Decodes a request once, on construction, and sends back what comes of it. If decoding fails, the
 * invocation stays empty, so callers check refusal() before they use the method or its arguments.
 */
#include "standin/remote_call.h"

#include <utility>

#include "platform/ipc/failure.h"

namespace orvane::standin {

RemoteCall::RemoteCall(Request request, const RemoteInterface& interface)
    : request_(std::move(request)) {
  if (auto invocation = decodeRemoteCall(request_.encoded(), interface, &refusal_)) {
    invocation_ = std::move(*invocation);
  }
}

void RemoteCall::reply(const RemoteArguments& arguments) const {
  request_.reply(encodeRemoteReply(arguments));
}

void RemoteCall::fail(const Ref<Error>& error) const { request_.reply({{kFailureKey, error}}); }

// Pushes a message to the client apart from the reply, which the request still needs.
void RemoteCall::callClient(std::string_view method, const RemoteArguments& arguments) const {
  request_.push(encodeRemoteCall(method, arguments));
}

}  // namespace orvane::standin
