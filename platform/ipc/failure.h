#pragma once

#include <string_view>

#include "orvane/platform/object/error.h"
#include "platform/ipc/connection.h"

namespace orvane {

/// Where the reply to a remote call or to a connection message carries the service's error.
inline constexpr std::string_view kFailureKey = "error";

/// The connection's error, else the service's, else null. When the service's error cannot be
/// decoded, the reason for that takes its place, so that a failure never reads as success.
Ref<Error> failureOf(const Incoming& answer);
/// The same, for a caller that has found the entry under kFailureKey already.
Ref<Error> failureOf(const Incoming& answer, const Encoded& reported);

}  // namespace orvane
