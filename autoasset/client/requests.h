#pragma once

#include <string_view>
#include <tuple>
#include <utility>

#include "autoasset/client/operations.h"
#include "autoasset/records/channel.h"
#include "catalogue/support/log.h"
#include "orvane/autoasset/client/auto_asset.h"
#include "orvane/autoasset/records/info_desire.h"

/// What the requests of ZVAutoAsset have in common.
namespace orvane::client {

inline constexpr Voice kVoice{.tag = "ZV-auto", .log = &autoAssetLog};

inline constexpr std::string_view kNoFoundInformation = "no found-information provided by server";

Channel& channel();

/// The "instance" and the "desire" of a request of `handle`, whose category completes `desire`.
Dictionary desirePayload(const ZVAutoAsset& handle, const Ref<ZVAutoAssetInfoInstance>& instance,
                         ZVAutoAssetInfoDesire::Fields desire);

/// A request for which any reply is success. It gives the handle's selector either way.
Call<Ref<ZVAutoAssetSelector>> selectorCall(const ZVAutoAsset& handle, const Operation& operation,
                                            Dictionary payload);

/// The "instance" of a request about a software update, in which the program itself is the client.
Ref<ZVAutoAssetInfoInstance> updateInstance(
    const OptionalString& targetOSVersion = std::nullopt,
    const OptionalString& targetBuildVersion = std::nullopt);

/// Whether the static operation of that name may go ahead. One without a completion is logged.
bool admitsStaticCall(const Voice& voice, std::string_view name, bool hasCompletion);

/// Makes the request and returns only its error.
template <class... Results>
Ref<Error> runForError(Call<Results...> call) {
  return std::get<Ref<Error>>(channel().run(std::move(call)));
}

/// Makes the request and returns its first result. `outs` take the others, and then the error.
template <class First, class... Others, class... Outs>
First runForResult(Call<First, Others...> call, Outs*... outs) {
  return std::apply(
      [&](First first, auto... others) {
        (setOut(outs, std::move(others)), ...);
        return first;
      },
      channel().run(std::move(call)));
}

}  // namespace orvane::client
