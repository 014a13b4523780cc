#pragma once

#include "autoasset/client/operations.h"
#include "autoasset/records/channel.h"
#include "catalogue/support/log.h"
#include "orvane/autoasset/client/auto_asset.h"
#include "orvane/autoasset/records/info_desire.h"

/// What the requests of ZVAutoAsset have in common.
namespace orvane::client {

inline constexpr Voice kVoice{.tag = "ZV-auto", .log = &autoAssetLog};

Channel& channel();

/// The "instance" and the "desire" of a request of `handle`, whose category completes `desire`.
Dictionary desirePayload(const ZVAutoAsset& handle, Ref<ZVAutoAssetInfoInstance> instance,
                         ZVAutoAssetInfoDesire::Fields desire);

/// A request for which any reply is success. It gives the handle's selector either way.
Call<Ref<ZVAutoAssetSelector>> selectorCall(const ZVAutoAsset& handle, const Operation& operation,
                                            Dictionary payload);

/// The "instance" of a request about a software update, in which the program itself is the client.
Ref<ZVAutoAssetInfoInstance> updateInstance(
    const OptionalString& targetOSVersion = std::nullopt,
    const OptionalString& targetBuildVersion = std::nullopt);

}  // namespace orvane::client
