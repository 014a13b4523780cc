#include "platform/brindle/envelope.h"

#include <string>
#include <utility>

#include "platform/ipc/failure.h"

namespace orvane::envelope {
namespace {

constexpr std::string_view kClientIDKey = "clientID";
constexpr std::string_view kMessageKey = "message";
constexpr std::string_view kMessageNameKey = "messageName";
constexpr std::string_view kTypeKey = "type";
constexpr std::string_view kVersionKey = "version";

std::int64_t integerOf(const Encoded& item) {
  return item.decode(classes<Number>()).integerValue();
}

}  // namespace

Dictionary wrap(const BrindleConnectMessage& message, std::string_view key, Value value) {
  return wrap(requestOf(message), message.clientID, key, std::move(value));
}

Dictionary wrap(const BrindleConnectRequest& request, Value clientID, std::string_view key,
                Value value) {
  return {
      {kClientIDKey, std::move(clientID)},
      {kMessageKey, request.payload},
      {kMessageNameKey, request.name},
      {key, std::move(value)},
      {kTypeKey, request.type},
      {kVersionKey, request.version},
  };
}

Contents contentsOf(const Encoded& frame) {
  auto [clientID, failure, message, messageName, type, version] = frame.entries(
      {kClientIDKey, kFailureKey, kMessageKey, kMessageNameKey, kTypeKey, kVersionKey});
  return {std::move(clientID),    std::move(failure), std::move(message),
          std::move(messageName), std::move(type),    std::move(version)};
}

BrindleConnectMessage unwrap(const Contents& contents, const ClassList& allowed, bool withNames) {
  return {
      .type = integerOf(contents.type),
      .messageName = withNames ? std::string(contents.messageName.text()) : std::string(),
      .clientID = withNames ? std::string(contents.clientID.text()) : std::string(),
      .version = integerOf(contents.version),
      .message = contents.message.decodeEntries(allowed),
      .hasDictionary = contents.message.isPresent(),
  };
}

}  // namespace orvane::envelope
