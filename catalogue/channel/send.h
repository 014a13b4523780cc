#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "catalogue/channel/command.h"
#include "catalogue/channel/manager.h"
#include "orvane/catalogue/channel/message.h"
#include "orvane/catalogue/support/results.h"

namespace orvane {

/// How long a download of a catalogue waits before its one resend to a daemon that was not ready.
inline constexpr std::chrono::seconds kCatalogResendDelay{2};

/// A request for `command`. Absent values are left out.
Dictionary makeRequest(ZVVyxCommand command, std::initializer_list<DictionaryEntry> entries = {});

/// A request that names one asset, for a sender that adds entries of its own. AssetRequest
/// encodes the same without them more cheaply.
Dictionary makeAssetRequest(ZVVyxCommand command, const OptionalString& assetType,
                            const OptionalString& assetId,
                            const OptionalString& purpose = std::nullopt);

/// Whether the exchange failed, so that `reply` is an error and not the daemon's dictionary.
inline bool isVyxError(const Value& reply) { return reply.dictionary() == nullptr; }

/// The reply's "Result", 0 when it has none; `codeForVyxError` when the exchange failed.
template <class Result>
Result resultOf(const Value& reply, Result codeForVyxError) {
  return isVyxError(reply) ? codeForVyxError : static_cast<Result>(reply["Result"].integerValue());
}

/// What a synchronous request brings back.
template <class Result>
struct Response {
  Result result;
  Value reply;
};

/// Sends `request`, a Dictionary or an AssetRequest, and waits. `loggingName` starts the log
/// records about a failed exchange.
template <class Result = ZVOperationResult>
Response<Result> sendSync(ZVVyxManager::Request request, std::string_view loggingName,
                          Result codeForVyxError = ZVOperationVyxError) {
  Value reply = _getCommsManager().sendSync(std::move(request), loggingName);
  return {resultOf(reply, codeForVyxError), std::move(reply)};
}

/// What a synchronous request brings back when one entry of its reply is read.
template <class Result>
struct EntryResponse {
  Result result;
  /// None when the exchange failed.
  Value entry;
};

/// As sendSync(), for a sender that reads only "Result" and `key` of the reply: they are decoded as
/// in the whole reply, and nothing else is built.
template <class Result = ZVOperationResult>
EntryResponse<Result> sendSyncReadingEntry(const AssetRequest& request, std::string_view key,
                                           std::string_view loggingName,
                                           Result codeForVyxError = ZVOperationVyxError) {
  const Incoming answer = _getCommsManager().sendSyncUndecoded(request, loggingName);
  if (answer.error) {
    return {codeForVyxError, Value()};
  }
  auto [result, entry] = answer.message.decodeEntries({"Result", key}, propertyListClasses());
  return {static_cast<Result>(result.integerValue()), std::move(entry)};
}

inline void sendAsync(ZVVyxManager::Request request, ZVReplyHandler completion) {
  _getCommsManager().sendAsync(std::move(request), std::move(completion));
}

/// Answers a request that is not to be sent as the daemon would: later, on the callback queue, and
/// with `result` under "Result".
void sendSyntheticReply(std::int64_t result, Dictionary request, ZVReplyHandler completion);

/// What the checks of a download come to when its request is fit to be sent.
inline constexpr ZVDownloadResult kReadyToSend = ZVDownloadIncomplete;

/// Sends the request of a download, or answers with `code` when that is not kReadyToSend.
void sendIfNecessary(ZVDownloadResult code, Dictionary request, ZVReplyHandler completion);

/// @name Asynchronous commands for one asset
/// @{
/// `message` holds the command's own keys.
void sendAssetSpecificWithMessage(const OptionalString& assetType, const OptionalString& assetId,
                                  ZVVyxCommand command, const Dictionary& message,
                                  ZVReplyHandler completion);
void sendAssetSpecificMessageWithPurpose(const OptionalString& assetType,
                                         const OptionalString& assetId,
                                         const OptionalString& purpose, ZVVyxCommand command,
                                         ZVReplyHandler completion);
/// @}

/// Whether an argument of a command is a string or absent. Logs one that is neither.
bool isOptionalString(const Value& argument, std::string_view argumentName, ZVVyxCommand command,
                      std::string_view loggingName);

/// Sends a command whose only argument is an optional asset type.
ZVOperationResult sendOperationSync(const Value& assetType, ZVVyxCommand command,
                                    std::string_view loggingName);

}  // namespace orvane
