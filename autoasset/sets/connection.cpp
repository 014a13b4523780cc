#include "autoasset/sets/connection.h"

#include "autoasset/sets/operations.h"
#include "catalogue/support/log.h"
#include "orvane/autoasset/sets/info_desire.h"
#include "orvane/autoasset/sets/info_end.h"
#include "orvane/autoasset/sets/info_found.h"
#include "orvane/autoasset/sets/info_instance.h"
#include "platform/brindle/support.h"

namespace orvane::sets {
namespace {

constexpr std::string_view kTag = "ZV-auto-set";
constexpr std::string_view kConnectFailure = "unable to connect to the auto-asset-set VYX service";

void registerAllowlists() {
  const ClassList& allowed =
      classes<ZVAutoAssetSetInfoInstance, ZVAutoAssetSetInfoDesire, ZVAutoAssetSetInfoEnd,
              ZVAutoAssetSetInfoFound, ZVAutoAssetSetAtomicEntry, ZVAutoAssetSetEntry,
              ZVAutoAssetSetPolicy, ZVAutoAssetSetStatus, ZVAutoAssetSelector,
              ZVAutoAssetSetNotifications>();
  allowBothWays(allowed, kOperations);
}

std::string successText(const Request& request, std::string_view detail) {
  return formatText("ZV-auto-set{%@:%{public}@} | %{public}@ | SUCCESS", request.operation.success,
                    request.operation.name, detail);
}

std::string failureText(const Request& request, std::string_view description,
                        const Ref<Error>& error) {
  return formatText("ZV-auto-set{%@:%{public}@} | %{public}@ | error:%{public}@",
                    request.operation.failure, request.operation.name, description,
                    checkedDescription(error));
}

std::string namingSet(const Request& request, std::string_view text) {
  return formatText("%@ | assetSetIdentifier:%@", text, request.subject);
}

}  // namespace

Channel& channel() {
  static auto& channel = *new Channel({
      .tag = kTag,
      .log = &autoSetLog,
      .logDomain = "com.torvex.ZVAutoSetClient",
      .stateQueueLabel = "com.torvex.Orvane.autoassetset.framework",
      .completionQueueLabel = "com.torvex.Orvane.autoassetset.client",
      .setupOperation = "auto-set(connectToServerFrameworkCompletion)",
      .registerAllowlists = &registerAllowlists,
      .proxyObjectClasses = &classes<ZVAutoAssetSetStatus>,
  });
  return channel;
}

constexpr Voice kVoice{
    .tag = kTag,
    .log = &autoSetLog,
    .connectFailure = kConnectFailure,
    .successText = &successText,
    .failureText = &failureText,
};

constexpr Voice kSetNamingVoice{
    .tag = kTag,
    .log = &autoSetLog,
    .connectFailure = kConnectFailure,
    .successText = &successText,
    .failureText =
        [](const Request& request, std::string_view description, const Ref<Error>& error) {
          return failureText(request, namingSet(request, description), error);
        },
    .errorOperation =
        [](const Request& request) { return namingSet(request, request.operation.errorOperation); },
};

constexpr Voice kClassVoice{
    .tag = kTag,
    .log = &autoSetLog,
    .successText = &successText,
    .failureText = &failureText,
};

}  // namespace orvane::sets
