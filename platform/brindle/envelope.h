#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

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

/// Appends, as a frame's dictionary, the bytes of wrap(request, clientID, kProxyKey, ticket)
/// without building it, and fails as encoding that would.
bool appendRequest(std::vector<std::uint8_t>& out, const BrindleConnectRequest& request,
                   const Value& clientID, std::optional<std::uint64_t> ticket,
                   Ref<Error>* error = nullptr);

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

/// Without `isWhole`, only what the sender of a request reads of its reply is found: the failure,
/// the message and its name. The other entries are left missing.
Contents contentsOf(const Encoded& frame, bool isWhole = true);

/// An entry of the message that is outside `allowed` is left out. Without `isWhole`, only the
/// message is built: the names are left empty and the numbers 0.
BrindleConnectMessage unwrap(const Contents& contents, const ClassList& allowed,
                             bool isWhole = true);

}  // namespace orvane::envelope
