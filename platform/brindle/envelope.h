#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orvane/platform/object/class_list.h"
#include "orvane/platform/object/value.h"
#include "platform/archive/encoded.h"
#include "platform/brindle/connect_client.h"

/// How the connection library's messages lie in a frame; see docs/protocol/connection-messages.md.
namespace orvane::envelope {

inline constexpr std::string_view kProxyKey = "proxy";
inline constexpr std::string_view kReportKey = "report";

/// The dictionary that carries `message` and, unless it is absent, one more entry.
Dictionary wrap(const BrindleConnectMessage& message, std::string_view key = {}, Value value = {});

/// None when the frame holds no message.
OptionalString messageName(const Encoded& frame);

/// The message of that name. An entry that is outside `allowed` is left out.
BrindleConnectMessage unwrap(const Encoded& frame, std::string name, const ClassList& allowed);

}  // namespace orvane::envelope
