#include "platform/brindle/envelope.h"

#include <utility>

namespace orvane::envelope {
namespace {

constexpr std::string_view kClientIDKey = "clientID";
constexpr std::string_view kMessageKey = "message";
constexpr std::string_view kMessageNameKey = "messageName";
constexpr std::string_view kTypeKey = "type";
constexpr std::string_view kVersionKey = "version";

Value scalar(const Encoded& frame, std::string_view key) {
  return frame.entry(key).decode(classes<std::string, Number>());
}

}  // namespace

Dictionary wrap(const BrindleConnectMessage& message, std::string_view key, Value value) {
  return {
      {kClientIDKey, message.clientID},
      {kMessageKey, message.message},
      {kMessageNameKey, message.messageName},
      {key, std::move(value)},
      {kTypeKey, message.type},
      {kVersionKey, message.version},
  };
}

OptionalString messageName(const Encoded& frame) { return scalar(frame, kMessageNameKey).string(); }

BrindleConnectMessage unwrap(const Encoded& frame, std::string name, const ClassList& allowed) {
  const Encoded dictionary = frame.entry(kMessageKey);
  return {
      .type = scalar(frame, kTypeKey).integerValue(),
      .messageName = std::move(name),
      .clientID = std::string(scalar(frame, kClientIDKey).text()),
      .version = scalar(frame, kVersionKey).integerValue(),
      .message = dictionary.decodeEntries(allowed),
      .hasDictionary = dictionary.isPresent(),
  };
}

}  // namespace orvane::envelope
