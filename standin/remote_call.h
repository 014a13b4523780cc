#pragma once

#include <string>
#include <string_view>

#include "orvane/platform/ipc/remote_interface.h"
#include "orvane/platform/object/error.h"
#include "platform/ipc/remote_message.h"
#include "standin/service.h"

namespace orvane::standin {

/// A remote-object call, as its service sees it. Every call waits for reply() or fail(), even that
/// of a method without reply.
class RemoteCall {
 public:
  /// Decodes the call with the allow-lists of `interface`.
  RemoteCall(Request request, const RemoteInterface& interface);

  const Request& request() const { return request_; }
  /// Why the call did not pass the interface, which leaves method and arguments empty; else null.
  const Ref<Error>& refusal() const { return refusal_; }
  const std::string& method() const { return invocation_.method; }
  const RemoteArguments& arguments() const { return invocation_.arguments; }

  /// Says that the call has been handled, with what its completion receives.
  void reply(const RemoteArguments& arguments = {}) const;
  /// Turns the call down: `error` goes to the proxy's error handler.
  void fail(const Ref<Error>& error) const;

  /// Calls a method of the object that the same client exports.
  void callClient(std::string_view method, const RemoteArguments& arguments = {}) const;

 private:
  Request request_;
  Ref<Error> refusal_;
  RemoteInvocation invocation_;
};

}  // namespace orvane::standin
