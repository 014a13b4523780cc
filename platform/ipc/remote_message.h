#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/platform/ipc/remote_interface.h"
#include "orvane/platform/object/error.h"
#include "orvane/platform/object/value.h"
#include "platform/archive/encoded.h"

namespace orvane {

/// The arguments of a remote call or of its reply, in order. Decoded ones are exactly as many as
/// the method declares, with none for each that is absent.
using RemoteArguments = std::vector<Value>;

/// A call that has passed its receiver's interface.
struct RemoteInvocation {
  std::string method;
  RemoteArguments arguments;
};

/// @name How calls lie in a frame; see docs/protocol/remote-calls.md
/// Decoding gives none, with an error, for an unknown method or a refused argument.
/// @{
Dictionary encodeRemoteCall(std::string_view method, const RemoteArguments& arguments);
Dictionary encodeRemoteReply(const RemoteArguments& arguments);
std::optional<RemoteInvocation> decodeRemoteCall(const Encoded& frame,
                                                 const RemoteInterface& interface,
                                                 Ref<Error>* error = nullptr);
std::optional<RemoteArguments> decodeRemoteReply(const Encoded& frame, const RemoteMethod& method,
                                                 Ref<Error>* error = nullptr);
/// @}

/// The method of that name; null, with an error, when the interface has none.
const RemoteMethod* findRemoteMethod(const RemoteInterface& interface, std::string_view name,
                                     Ref<Error>* error);

}  // namespace orvane
