#include <utility>

#include "autoasset/client/requests.h"
#include "orvane/autoasset/records/info_found.h"

namespace orvane {

using namespace client;

namespace {

/// The payload of a request that locks nothing.
Dictionary inquiryPayload(const ZVAutoAsset& handle, OptionalString reason,
                          Ref<ZVAutoAssetPolicy> policy, std::int64_t checkWait) {
  return desirePayload(handle, handle.infoInstance(),
                       {.clientAssetPolicy = std::move(policy),
                        .desireReason = std::move(reason),
                        .checkWaitTimeoutSecs = checkWait,
                        .lockWaitTimeoutSecs = kWaitNotApplicable});
}

/// Reads the reply to a search for content, and has `take` make the results of what was found.
template <class... Results, class Take>
auto searchReading(Take take) {
  return [take = std::move(take)](const Reply& reply) -> Outcome<Results...> {
    const auto found = reply.record<ZVAutoAssetInfoFound>("found");
    if (!found) {
      return nothingFound();
    }
    if (const auto& status = found->currentStatus(); status && status->newerVersionError) {
      return indicatedByStatus(status->newerVersionError);
    }
    reply.logSuccess([&] { return found->summary(); });
    return take(*found);
  };
}

Call<Ref<ZVAutoAssetSelector>> interestCall(const ZVAutoAsset& handle, OptionalString reason,
                                            Ref<ZVAutoAssetPolicy> policy) {
  auto call = selectorCall(
      handle, kInterestInContent,
      inquiryPayload(handle, std::move(reason), std::move(policy), kWaitNotApplicable));
  call.resultsOnFailure = {nullptr};
  return call;
}

Call<Ref<ZVAutoAssetStatus>> statusCall(const ZVAutoAsset& handle) {
  return {
      .request = {.voice = kVoice,
                  .operation = kCurrentStatus,
                  .payload = {{"instance", handle.infoInstance()}}},
      .read = [kept = handle.shared_from_this()](
                  const Reply& reply) -> Outcome<Ref<ZVAutoAssetStatus>> {
        const auto found = reply.record<ZVAutoAssetInfoFound>("found");
        if (!found) {
          return nothingFound();
        }
        if (!found->currentStatus()) {
          return Failure{.description = "found-information yet no status provided"};
        }
        return std::tuple(found->currentStatus());
      },
  };
}

}  // namespace

void ZVAutoAsset::interestInContent(OptionalString reason, SelectorCompletion completion) {
  interestInContent(std::move(reason), Ref<ZVAutoAssetPolicy>(), std::move(completion));
}

void ZVAutoAsset::interestInContent(OptionalString reason, Ref<ZVAutoAssetPolicy> interestPolicy,
                                    SelectorCompletion completion) {
  channel().start(interestCall(*this, std::move(reason), std::move(interestPolicy)),
                  completionQueue_, std::move(completion));
}

Ref<Error> ZVAutoAsset::interestInContentSync(OptionalString reason,
                                              Ref<ZVAutoAssetPolicy> interestPolicy) {
  return channel().runForError(interestCall(*this, std::move(reason), std::move(interestPolicy)));
}

Call<Ref<ZVAutoAssetSelector>, bool, std::optional<Dictionary>> ZVAutoAsset::_checkForNewer(
    OptionalString reason, Ref<ZVAutoAssetPolicy> usagePolicy, std::int64_t timeout) {
  auto take = [self = shared_from_this()](const ZVAutoAssetInfoFound& found) {
    const Ref<ZVAutoAssetStatus>& status = found.currentStatus();
    const std::optional<Dictionary> newer = status ? status->newerVersionAttributes : std::nullopt;
    const std::lock_guard lock(self->contentMutex_);
    if (!self->content_.url) {
      self->content_.attributes = newer;
    }
    return std::tuple(found.fullAssetSelector(), newer.has_value(), newer);
  };
  Dictionary payload = inquiryPayload(*this, std::move(reason), std::move(usagePolicy), timeout);
  return {
      .request = {.voice = kVoice, .operation = kCheckForNewer, .payload = std::move(payload)},
      .read =
          searchReading<Ref<ZVAutoAssetSelector>, bool, std::optional<Dictionary>>(std::move(take)),
  };
}

void ZVAutoAsset::checkForNewer(OptionalString reason, std::int64_t timeout,
                                CheckCompletion completion) {
  checkForNewer(std::move(reason), nullptr, timeout, std::move(completion));
}

void ZVAutoAsset::checkForNewer(OptionalString reason, Ref<ZVAutoAssetPolicy> usagePolicy,
                                std::int64_t timeout, CheckCompletion completion) {
  channel().start(_checkForNewer(std::move(reason), std::move(usagePolicy), timeout),
                  completionQueue_, std::move(completion));
}

Ref<ZVAutoAssetSelector> ZVAutoAsset::checkForNewerSync(
    OptionalString reason, std::int64_t timeout, std::optional<Dictionary>* discoveredAttributes,
    Ref<Error>* error) {
  return checkForNewerSync(std::move(reason), nullptr, timeout, discoveredAttributes, error);
}

Ref<ZVAutoAssetSelector> ZVAutoAsset::checkForNewerSync(
    OptionalString reason, Ref<ZVAutoAssetPolicy> usagePolicy, std::int64_t timeout,
    std::optional<Dictionary>* discoveredAttributes, Ref<Error>* error) {
  bool newerDiscovered = false;
  return channel().runForResult(_checkForNewer(std::move(reason), std::move(usagePolicy), timeout),
                                &newerDiscovered, discoveredAttributes, error);
}

Call<Ref<ZVAutoAssetSelector>, std::optional<Dictionary>> ZVAutoAsset::_determineIfAvailable(
    OptionalString reason, std::int64_t timeout) {
  auto take = [self = shared_from_this()](const ZVAutoAssetInfoFound& found) {
    const std::lock_guard lock(self->contentMutex_);
    if (!self->content_.url) {
      self->content_.attributes = found.assetAttributes();
      self->content_.url = found.localContentURL();
    }
    return std::tuple(found.fullAssetSelector(), found.assetAttributes());
  };
  Dictionary payload = inquiryPayload(*this, std::move(reason), nullptr, timeout);
  return {
      .request = {.voice = kVoice,
                  .operation = kDetermineIfAvailable,
                  .payload = std::move(payload)},
      .read = searchReading<Ref<ZVAutoAssetSelector>, std::optional<Dictionary>>(std::move(take)),
  };
}

void ZVAutoAsset::determineIfAvailable(OptionalString reason, std::int64_t timeout,
                                       AvailabilityCompletion completion) {
  channel().start(_determineIfAvailable(std::move(reason), timeout), completionQueue_,
                  std::move(completion));
}

Ref<ZVAutoAssetSelector> ZVAutoAsset::determineIfAvailableSync(
    OptionalString reason, std::int64_t timeout, std::optional<Dictionary>* discoveredAttributes,
    Ref<Error>* error) {
  return channel().runForResult(_determineIfAvailable(std::move(reason), timeout),
                                discoveredAttributes, error);
}

void ZVAutoAsset::currentStatus(StatusCompletion completion) {
  channel().start(statusCall(*this), completionQueue_, std::move(completion));
}

Ref<ZVAutoAssetStatus> ZVAutoAsset::currentStatusSync(Ref<Error>* error) {
  return channel().runForResult(statusCall(*this), error);
}

}  // namespace orvane
