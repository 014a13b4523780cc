/*
 * Lays connection messages out as the entries of a frame and reads them back. Outgoing messages go
 * through wrap(), which builds a dictionary, or appendRequest(), which writes the same entries
 * straight to bytes, so the two must change together. Incoming ones take two steps: contentsOf()
 * finds the entries without decoding them, and unwrap() decodes them with an allow-list. Between
 * the two a receiver can look at the name or the failure first.
 */
#include "platform/brindle/envelope.h"

#include <string>
#include <utility>

#include "platform/archive/encoder.h"
#include "platform/ipc/failure.h"
#include "platform/ipc/frame.h"

namespace orvane::envelope {
namespace {

constexpr std::string_view kClientIDKey = "clientID";
constexpr std::string_view kMessageKey = "message";
constexpr std::string_view kMessageNameKey = "messageName";
constexpr std::string_view kTypeKey = "type";
constexpr std::string_view kVersionKey = "version";

// Accepts nothing but a number; an entry that is missing or of another kind reads as 0.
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

bool appendRequest(std::vector<std::uint8_t>& out, const BrindleConnectRequest& request,
                   const Value& clientID, std::optional<std::uint64_t> ticket, Ref<Error>* error) {
  // The entries below hold pointers, so each value needs a named local that lives until the
  // encoder has run.
  const Value payload = request.payload;
  const Value name = request.name;
  // Without a ticket this is an absent value, which stands for no proxy entry at all.
  const Value proxy = ticket;
  const Value type = request.type;
  const Value version = request.version;
  // In the order of their keys, as the dictionary holds them.
  const EncodedEntry entries[] = {
      {kClientIDKey, &clientID}, {kMessageKey, &payload}, {kMessageNameKey, &name},
      {kProxyKey, &proxy},       {kTypeKey, &type},       {kVersionKey, &version},
  };
  return appendEncodedEntries(out, entries, kMessageLevels, kValuesBeforeMessage, error);
}

Contents contentsOf(const Encoded& frame, bool isWhole) {
  if (!isWhole) {
    auto [failure, message, messageName] =
        frame.entries({kFailureKey, kMessageKey, kMessageNameKey});
    return {.failure = std::move(failure),
            .message = std::move(message),
            .messageName = std::move(messageName)};
  }
  // Names bind by position and must stay in the order of the keys asked for.
  auto [clientID, failure, message, messageName, type, version] = frame.entries(
      {kClientIDKey, kFailureKey, kMessageKey, kMessageNameKey, kTypeKey, kVersionKey});
  // Filled in the order in which Contents declares its fields. All are of one type, so a
  // reordering there would swap entries here without a compile error.
  return {std::move(clientID),    std::move(failure), std::move(message),
          std::move(messageName), std::move(type),    std::move(version)};
}

BrindleConnectMessage unwrap(const Contents& contents, const ClassList& allowed, bool isWhole) {
  BrindleConnectMessage message{
      .message = contents.message.decodeEntries(allowed),
      .hasDictionary = contents.message.isPresent(),
  };
  // `contents` must then come from a whole contentsOf(); the short form never looks up the type,
  // client ID or version.
  if (isWhole) {
    message.type = integerOf(contents.type);
    message.messageName = contents.messageName.text();
    message.clientID = contents.clientID.text();
    message.version = integerOf(contents.version);
  }
  return message;
}

}  // namespace orvane::envelope
