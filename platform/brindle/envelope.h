#pragma once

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
/// As wrap(), with `clientID` in place of the request's own: a sender that sends the same one each
/// time makes it once.
Dictionary wrap(const BrindleConnectRequest& request, Value clientID, std::string_view key,
                Value value);

/// The entries of a frame, found in one pass and still to be decoded.
struct Contents {
  Encoded clientID;
  Encoded failure;
  Encoded message;
  Encoded messageName;
  Encoded type;
  Encoded version;

  bool holdsMessage() const { return messageName.kind() == Value::Kind::kString; }
};

Contents contentsOf(const Encoded& frame);

/// An entry of the message that is outside `allowed` is left out. Without `withNames`, the message
/// name and the client's identifier are left empty.
BrindleConnectMessage unwrap(const Contents& contents, const ClassList& allowed,
                             bool withNames = true);

}  // namespace orvane::envelope
