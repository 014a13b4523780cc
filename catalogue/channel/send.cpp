#include "catalogue/channel/send.h"

#include <cstddef>

#include "catalogue/support/log.h"
#include "platform/queue/dispatch.h"

namespace orvane {
namespace {

/// Room for the command, the manager's two stamps and an entry that the sender adds later.
constexpr std::size_t kSpareEntries = 4;

}  // namespace

Dictionary makeRequest(ZVVyxCommand command, std::initializer_list<DictionaryEntry> entries) {
  Dictionary request;
  request.reserve(entries.size() + kSpareEntries);
  for (const auto& [key, value] : entries) {
    request.set(key, value);
  }
  request.set("messageAction", command);
  return request;
}

Dictionary makeAssetRequest(ZVVyxCommand command, const OptionalString& assetType,
                            const OptionalString& assetId, const OptionalString& purpose) {
  return makeRequest(command,
                     {{"AssetId", assetId}, {"AssetType", assetType}, {"Purpose", purpose}});
}

void sendSyntheticReply(std::int64_t result, Dictionary request, ZVReplyHandler completion) {
  request.set("Result", result);
  post(*_getClientCallbackQueue(), std::move(completion), std::move(request));
}

void sendIfNecessary(ZVDownloadResult code, Dictionary request, ZVReplyHandler completion) {
  if (code == kReadyToSend) {
    sendAsync(std::move(request), std::move(completion));
  } else {
    sendSyntheticReply(code, std::move(request), std::move(completion));
  }
}

void sendAssetSpecificWithMessage(const OptionalString& assetType, const OptionalString& assetId,
                                  ZVVyxCommand command, const Dictionary& message,
                                  ZVReplyHandler completion) {
  Dictionary request = makeAssetRequest(command, assetType, assetId);
  for (const auto& [key, value] : message) {
    request.set(key, value);
  }
  sendAsync(std::move(request), std::move(completion));
}

void sendAssetSpecificMessageWithPurpose(const OptionalString& assetType,
                                         const OptionalString& assetId,
                                         const OptionalString& purpose, ZVVyxCommand command,
                                         ZVReplyHandler completion) {
  sendAsync(AssetRequest(command, assetType, assetId, purpose), std::move(completion));
}

bool isOptionalString(const Value& argument, std::string_view argumentName, ZVVyxCommand command,
                      std::string_view loggingName) {
  if (argument.isString() || !argument.isPresent()) {
    return true;
  }
  ORVANE_LOG_INFO(
      catalogueLog(),
      "Orvane %{public}@ sendOperationSync %lld (%{public}@) given a non-QFString %{public}@",
      loggingName, command, stringForZVVyxCommand(command), argumentName);
  return false;
}

ZVOperationResult sendOperationSync(const Value& assetType, ZVVyxCommand command,
                                    std::string_view loggingName) {
  if (!isOptionalString(assetType, "assetType", command, loggingName)) {
    return ZVOperationFailed;
  }
  return sendSync(makeRequest(command, {{"AssetType", assetType}}), loggingName).result;
}

}  // namespace orvane
