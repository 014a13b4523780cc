#pragma once

#include <string_view>

#include "autoasset/records/channel.h"

// What the two control clients have in common.

namespace orvane::control {

/// Each client makes queues of its own under these labels.
inline constexpr std::string_view kStateQueueLabel = "com.torvex.Orvane.autoassetcontrol.framework";
inline constexpr std::string_view kCompletionQueueLabel =
    "com.torvex.Orvane.autoassetcontrol.client";

inline constexpr std::string_view kSetupOperation = "connectToServerFrameworkCompletion";

/// How the log names the two endings of the operations that have one kind of result.
struct Handlers {
  std::string_view success;
  std::string_view failure;
};

/// The value that an operation needs from its reply, and how it fails without one.
struct ReplyValue {
  std::string_view key;
  /// Null when the reply itself is the success.
  bool (*isExpected)(const Value&) = nullptr;
  std::string_view missing;
  ZVAutoAssetErrorCode missingCode = ZVAutoAssetErrorNoValidEntries;
};

inline bool isArray(const Value& value) { return value.array() != nullptr; }

template <class T>
bool isRecord(const Value& value) {
  return value.object<T>() != nullptr;
}

/// One request of a control client. Errors and log records call it by its plain name.
struct ControlOperation : Operation {
  constexpr ControlOperation(std::string_view messageName, std::string_view plainName,
                             Handlers handlers, ReplyValue value = {})
      : Operation{.request = messageName,
                  .name = plainName,
                  .errorOperation = plainName,
                  .success = handlers.success,
                  .failure = handlers.failure},
        replyValue(value) {}

  ReplyValue replyValue;
};

/// Sends the request and waits. Returns the operation's reply value, or none on failure, and always
/// writes `error`.
Value request(Channel& channel, const Voice& voice, const ControlOperation& operation,
              Dictionary payload, Ref<Error>* error);

}  // namespace orvane::control
