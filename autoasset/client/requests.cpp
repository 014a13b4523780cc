/*
 * Supplies what client requests have in common: one channel for the whole process, a payload of
 * instance and desire, a call description that answers with the handle's own selector, and an
 * instance for update requests. The payload and call builders send nothing themselves; a caller
 * passes their results to the channel. The channel and selectorCall both take their tag and log
 * from kVoice, so their messages carry the same mark.
 */
#include "autoasset/client/requests.h"

#include "autoasset/client/suspension_names.h"
#include "autoasset/records/record_text.h"
#include "orvane/autoasset/records/info_end.h"
#include "orvane/autoasset/records/info_found.h"
#include "orvane/autoasset/records/info_listen.h"
#include "orvane/autoasset/records/info_staged.h"
#include "orvane/autoasset/records/info_staging.h"
#include "platform/system/process.h"

namespace orvane::client {
namespace {

void registerAllowlists() {
  const ClassList& allowed =
      classes<ZVAutoAssetInfoInstance, ZVAutoAssetInfoDesire, ZVAutoAssetInfoFound,
              ZVAutoAssetInfoEnd, ZVAutoAssetInfoListen, ZVAutoAssetInfoStaging,
              ZVAutoAssetInfoStaged, ZVAutoAssetSelector, ZVAutoAssetPolicy, ZVAutoAssetStatus,
              ZVAutoAssetNotifications, suspension::Info>();
  allowBothWays(allowed, kOperations);
}

}  // namespace

Channel& channel() {
  // Allocated on first use and never deleted, so no destructor runs for it at process exit.
  static auto& channel = *new Channel({
      .tag = kVoice.tag,
      .log = kVoice.log,
      .logDomain = "com.torvex.ZVAutoClient",
      .stateQueueLabel = "com.torvex.Orvane.autoasset.framework",
      .completionQueueLabel = "com.torvex.Orvane.autoasset.client",
      .setupOperation = "auto(connectToServerFrameworkCompletion)",
      .registerAllowlists = &registerAllowlists,
      .proxyObjectClasses = &classes<ZVAutoAssetStatus>,
  });
  return channel;
}

Dictionary desirePayload(const ZVAutoAsset& handle, Ref<ZVAutoAssetInfoInstance> instance,
                         ZVAutoAssetInfoDesire::Fields desire) {
  // `desire` is the function's own copy, and the handle's value replaces whatever the caller had
  // put in this field.
  desire.updateCategoryDesiredByClient = handle.updateCategoryDesiredByClient();
  // Built in order and moved in, where a list of entries would copy both records.
  std::vector<DictionaryEntry> entries;
  entries.reserve(2);
  entries.push_back(
      {"desire", Ref<Object>(ZVAutoAssetInfoDesire::initWithDesiredCategory(std::move(desire)))});
  entries.push_back({"instance", Ref<Object>(std::move(instance))});
  return Dictionary(std::move(entries));
}

Call<Ref<ZVAutoAssetSelector>> selectorCall(const ZVAutoAsset& handle, const Operation& operation,
                                            Dictionary payload) {
  // The reader captures a shared reference, so the handle lives until the reply has been read even
  // if the caller drops it at once.
  return {
      .request = {.voice = kVoice, .operation = operation, .payload = std::move(payload)},
      .read =
          [handle = handle.shared_from_this()](const Reply& reply) {
            reply.logSuccess([&] { return summaryOr(handle->assetSelector(), kAbsentText); });
            return std::tuple(handle->assetSelector());
          },
      .resultsOnFailure = {handle.assetSelector()},
  };
}

Ref<ZVAutoAssetInfoInstance> updateInstance(const OptionalString& targetOSVersion,
                                            const OptionalString& targetBuildVersion) {
  // The handle below is a temporary that serves only to produce the instance record from this
  // selector.
  auto selector =
      ZVAutoAsset::assetSelectorForAssetTargetOSVersion(targetOSVersion, targetBuildVersion);
  return ZVAutoAsset::initForClientName(processName(), std::move(selector))->infoInstance();
}

}  // namespace orvane::client
