#include <limits>
#include <utility>

#include "autoasset/client/requests.h"
#include "autoasset/records/authorization_policy.h"
#include "autoasset/records/record_text.h"
#include "orvane/autoasset/records/info_end.h"
#include "orvane/autoasset/records/info_found.h"

namespace orvane {

using namespace client;

namespace {

constexpr Channel::ProgressTexts kProgressTexts{
    .missing =
        "ZV-auto{_newProxyObjectForLockProgressBlock} | no progress provided | no progress reported to client at this time",
    .unexpected =
        "ZV-auto{_newProxyObjectForLockProgressBlock} | no progress provided | unexpected type for statusWithProgress",
    .unwanted = "ZV-auto{_lockContentStatusProgress} | no client progress block | %{public}@",
};

Call<Ref<ZVAutoAssetSelector>> mapCall(const ZVAutoAsset& handle, OptionalString reason) {
  Dictionary payload =
      desirePayload(handle, handle.infoInstance(), {.desireReason = std::move(reason)});
  return {
      .request = {.voice = kVoice, .operation = kMapLockedContent, .payload = std::move(payload)},
      .read = [kept = handle.shared_from_this()](
                  const Reply& reply) -> Outcome<Ref<ZVAutoAssetSelector>> {
        const auto found = reply.record<ZVAutoAssetInfoFound>("found");
        if (!found) {
          return nothingFound();
        }
        reply.logSuccess([&] { return found->summary(); });
        return std::tuple(found->fullAssetSelector());
      },
  };
}

Call<Ref<ZVAutoAssetSelector>> continueCall(const ZVAutoAsset& handle, OptionalString reason,
                                            Ref<ZVAutoAssetPolicy> usagePolicy) {
  Dictionary payload = desirePayload(handle, handle.lockedInfoInstance(),
                                     {.clientAssetPolicy = std::move(usagePolicy),
                                      .desireReason = std::move(reason),
                                      .checkWaitTimeoutSecs = kWaitNotApplicable,
                                      .lockWaitTimeoutSecs = kWaitNotApplicable});
  return selectorCall(handle, kContinueLockUsage, std::move(payload));
}

}  // namespace

Call<Ref<ZVAutoAssetSelector>, bool, std::optional<Url>, Ref<ZVAutoAssetStatus>>
ZVAutoAsset::_lockContent(OptionalString reason, Ref<ZVAutoAssetPolicy> usagePolicy,
                          std::int64_t timeout, ProgressCallback progress,
                          Ref<Queue> progressQueue) {
  Dictionary payload =
      desirePayload(*this, infoInstance(),
                    {.clientAssetPolicy = std::move(usagePolicy),
                     .desireReason = std::move(reason),
                     .checkWaitTimeoutSecs = timeout == kWaitNone ? kWaitNone : kWaitDefault,
                     .lockWaitTimeoutSecs = timeout,
                     .downloadProgressDesired = progress != nullptr});
  auto proxy =
      channel().progressProxy(kProgressTexts, std::move(progressQueue), std::move(progress));

  auto read = [self = this](const Reply& reply)
      -> Outcome<Ref<ZVAutoAssetSelector>, bool, std::optional<Url>, Ref<ZVAutoAssetStatus>> {
    const auto found = reply.record<ZVAutoAssetInfoFound>("found");
    if (!found) {
      return nothingFound();
    }
    const auto desire = reply.record<ZVAutoAssetInfoDesire>("desire");
    const Ref<ZVAutoAssetStatus>& status = found->currentStatus();
    {
      const std::lock_guard lock(self->contentMutex_);
      Content& content = self->content_;
      content.attributes = status ? status->newerVersionAttributes : std::nullopt;
      content.lockedSelector = found->fullAssetSelector();
      // Assigned in place, so that the string keeps the memory it has.
      if (desire) {
        content.lockedReason = desire->desireReason();
      } else {
        content.lockedReason.reset();
      }
      content.url = found->localContentURL();
      if (content.locks < std::numeric_limits<std::int32_t>::max()) {
        ++content.locks;
      }
    }
    ZVAutoAssetAuthorizationPolicy::consumeSandboxExtensionFromMessage(reply.message);
    reply.logSuccess([&] { return found->summary(); });
    return std::tuple(found->fullAssetSelector(), true, found->localContentURL(), nullptr);
  };

  return {
      .request = {.voice = kVoice,
                  .operation = kLockContent,
                  .payload = std::move(payload),
                  .proxy = std::move(proxy)},
      .read = std::move(read),
      .resultsOnFailure = {selector_, false, std::nullopt, nullptr},
      .owner = shared_from_this(),
  };
}

void ZVAutoAsset::lockContent(OptionalString reason, Ref<ZVAutoAssetPolicy> usagePolicy,
                              std::int64_t timeout, ProgressCallback progress,
                              LockCompletion completion) {
  channel().start(_lockContent(std::move(reason), std::move(usagePolicy), timeout,
                               std::move(progress), defaultDispatchQueue()),
                  completionQueue_, std::move(completion));
}

void ZVAutoAsset::lockContent(OptionalString reason, Ref<ZVAutoAssetPolicy> usagePolicy,
                              std::int64_t timeout, LockCompletion completion) {
  lockContent(std::move(reason), std::move(usagePolicy), timeout, nullptr, std::move(completion));
}

void ZVAutoAsset::lockContent(OptionalString reason, std::int64_t timeout,
                              ProgressCallback progress, LockCompletion completion) {
  lockContent(std::move(reason), nullptr, timeout, std::move(progress), std::move(completion));
}

void ZVAutoAsset::lockContent(OptionalString reason, std::int64_t timeout,
                              LockCompletion completion) {
  lockContent(std::move(reason), nullptr, timeout, nullptr, std::move(completion));
}

std::optional<Url> ZVAutoAsset::lockContentSync(OptionalString reason,
                                                Ref<ZVAutoAssetPolicy> usagePolicy,
                                                std::int64_t timeout,
                                                Ref<ZVAutoAssetSelector>* lockedAssetSelector,
                                                Ref<ZVAutoAssetStatus>* newerInProgress,
                                                Ref<Error>* error, ProgressCallback progress) {
  auto [selector, isLocked, url, status, failure] = channel().run(_lockContent(
      std::move(reason), std::move(usagePolicy), timeout, std::move(progress), completionQueue_));
  setOut(lockedAssetSelector, std::move(selector));
  setOut(newerInProgress, std::move(status));
  setOut(error, std::move(failure));
  return std::move(url);
}

std::optional<Url> ZVAutoAsset::lockContentSync(OptionalString reason, std::int64_t timeout,
                                                Ref<ZVAutoAssetSelector>* lockedAssetSelector,
                                                Ref<ZVAutoAssetStatus>* newerInProgress,
                                                Ref<Error>* error, ProgressCallback progress) {
  return lockContentSync(std::move(reason), nullptr, timeout, lockedAssetSelector, newerInProgress,
                         error, std::move(progress));
}

void ZVAutoAsset::mapLockedContent(OptionalString reason, SelectorCompletion completion) {
  channel().start(mapCall(*this, std::move(reason)), completionQueue_, std::move(completion));
}

Ref<ZVAutoAssetSelector> ZVAutoAsset::mapLockedContentSync(OptionalString reason,
                                                           Ref<Error>* error) {
  return channel().runForResult(mapCall(*this, std::move(reason)), error);
}

void ZVAutoAsset::continueLockUsage(OptionalString reason, SelectorCompletion completion) {
  continueLockUsage(std::move(reason), nullptr, std::move(completion));
}

void ZVAutoAsset::continueLockUsage(OptionalString reason, Ref<ZVAutoAssetPolicy> usagePolicy,
                                    SelectorCompletion completion) {
  channel().start(continueCall(*this, std::move(reason), std::move(usagePolicy)), completionQueue_,
                  std::move(completion));
}

Ref<Error> ZVAutoAsset::continueLockUsageSync(OptionalString reason,
                                              Ref<ZVAutoAssetPolicy> usagePolicy) {
  return channel().runForError(continueCall(*this, std::move(reason), std::move(usagePolicy)));
}

Call<Ref<ZVAutoAssetSelector>> ZVAutoAsset::_endLockUsage(OptionalString reason) {
  auto call = selectorCall(*this, kEndLockUsage,
                           {{"end", ZVAutoAssetInfoEnd::initWithLockReason(std::move(reason), 1)},
                            {"instance", lockedInfoInstance()}});
  // The inner reading keeps the handle alive.
  call.read = [this, read = std::move(call.read)](const Reply& reply) {
    _successEndLockUsage();
    return read(reply);
  };
  return call;
}

void ZVAutoAsset::_successEndLockUsage() {
  std::unique_lock lock(contentMutex_);
  const std::int32_t locks = content_.locks;
  if (locks > 1) {
    --content_.locks;
  } else {
    content_ = {.attributes = std::move(content_.attributes)};
  }
  lock.unlock();

  if (locks < 0) {
    ORVANE_LOG_ERROR(
        autoAssetLog(),
        "ZV-auto{_successEndLockUsage} | %{public}@ | end lock when locksOfContent=%d | cleared locksOfContent",
        summaryOf(selector_), locks);
  }
}

void ZVAutoAsset::endLockUsage(OptionalString reason, SelectorCompletion completion) {
  channel().start(_endLockUsage(std::move(reason)), completionQueue_, std::move(completion));
}

Ref<Error> ZVAutoAsset::endLockUsageSync(OptionalString reason) {
  return channel().runForError(_endLockUsage(std::move(reason)));
}

}  // namespace orvane
