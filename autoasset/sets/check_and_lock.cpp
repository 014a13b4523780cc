#include <utility>

#include "autoasset/records/authorization_policy.h"
#include "autoasset/sets/request.h"
#include "catalogue/support/log.h"

namespace orvane {

using namespace sets;

namespace {

using InstanceCall = Call<OptionalString, ZVAutoAssetSetAtomicEntries>;
using InstanceOutcome = Outcome<OptionalString, ZVAutoAssetSetAtomicEntries>;

constexpr Channel::ProgressTexts kProgressTexts{
    .missing =
        "ZV-auto-set{_newProxyObjectForSetProgressBlock} | no progress provided | no progress reported to client at this time",
    .unexpected =
        "ZV-auto-set{_newProxyObjectForSetProgressBlock} | no progress provided | unexpected type for setStatusWithProgress",
    .unwanted = "ZV-auto-set{_lockAtomicStatusProgress} | no client progress block | %{public}@",
};

/// It carries a proxy even when the client wants no progress.
Request requestWithProgress(const ZVAutoAssetSet& set, const Operation& operation, Payload payload,
                            ZVAutoAssetSet::ProgressCallback progress) {
  payload.entries = set.autoAssetEntries;
  payload.wantsProgress = progress != nullptr;
  Request request = makeRequest(set, kSetNamingVoice, operation, std::move(payload));
  request.proxy =
      channel().progressProxy(kProgressTexts, set.completionDispatchQueue(), std::move(progress));
  return request;
}

InstanceOutcome readCheck(const Reply& reply, std::int64_t timeout) {
  const auto found = foundStatus(reply);
  if (!found) {
    return nothingFound();
  }
  const auto& status = fieldsOf(*found);
  if (!status.newerVersionError) {
    logSuccess(reply);
  } else if (timeout == kWaitNone) {
    ORVANE_LOG_INFO(
        autoSetLog(),
        "ZV-auto-set{_successCheckAtomic:checkAtomic(ignoring newerVersionError)} | assetSetIdentifier:%{public}@ | SUCCESS",
        reply.request.subject);
  } else {
    return indicatedByStatus(status.newerVersionError);
  }
  return std::tuple(status.newerAtomicInstanceDiscovered, status.newerDiscoveredAtomicEntries);
}

InstanceOutcome readLock(const Reply& reply) {
  const auto found = foundStatus(reply);
  if (!found) {
    return nothingFound();
  }
  const auto& status = fieldsOf(*found);
  if (status.availableForUseError) {
    return indicatedByStatus(status.availableForUseError);
  }
  ZVAutoAssetAuthorizationPolicy::consumeSandboxExtensionFromMessage(reply.message);
  logSuccess(reply);
  return std::tuple(status.latestDownloadedAtomicInstance,
                    status.latestDowloadedAtomicInstanceEntries);
}

InstanceCall checkCall(const ZVAutoAssetSet& set, OptionalString reason, OptionalString instance,
                       bool awaitsDownload, Ref<ZVAutoAssetSetPolicy> policy, std::int64_t timeout,
                       ZVAutoAssetSet::ProgressCallback progress) {
  Payload payload{
      .atomicInstance = std::move(instance),
      .policy = std::move(policy),
      .reason = std::move(reason),
      .awaitsDownload = awaitsDownload,
      .checkWait = timeout,
  };
  return {
      .request = requestWithProgress(set, kCheckAtomic, std::move(payload), std::move(progress)),
      .read = [timeout](const Reply& reply) { return readCheck(reply, timeout); }};
}

InstanceCall lockCall(const ZVAutoAssetSet& set, OptionalString reason, OptionalString instance,
                      Ref<ZVAutoAssetSetPolicy> policy, std::int64_t timeout,
                      ZVAutoAssetSet::ProgressCallback progress) {
  Payload payload{
      .atomicInstance = std::move(instance),
      .policy = std::move(policy),
      .reason = std::move(reason),
      .awaitsDownload = true,
      .lockWait = timeout,
  };
  return {.request = requestWithProgress(set, kLockAtomic, std::move(payload), std::move(progress)),
          .read = &readLock};
}

}  // namespace

void ZVAutoAssetSet::checkAtomic(OptionalString reason, OptionalString atomicInstance,
                                 std::int64_t timeout, InstanceCompletion completion) const {
  checkAtomic(std::move(reason), std::move(atomicInstance), /*awaitingDownload=*/false, nullptr,
              timeout, nullptr, std::move(completion));
}

void ZVAutoAssetSet::checkAtomic(OptionalString reason, OptionalString atomicInstance,
                                 bool awaitingDownload, std::int64_t timeout,
                                 InstanceCompletion completion) const {
  checkAtomic(std::move(reason), std::move(atomicInstance), awaitingDownload, nullptr, timeout,
              nullptr, std::move(completion));
}

void ZVAutoAssetSet::checkAtomic(OptionalString reason, OptionalString atomicInstance,
                                 bool awaitingDownload, std::int64_t timeout,
                                 ProgressCallback progress, InstanceCompletion completion) const {
  checkAtomic(std::move(reason), std::move(atomicInstance), awaitingDownload, nullptr, timeout,
              std::move(progress), std::move(completion));
}

void ZVAutoAssetSet::checkAtomic(OptionalString reason, OptionalString atomicInstance,
                                 Ref<ZVAutoAssetSetPolicy> needPolicy, std::int64_t timeout,
                                 InstanceCompletion completion) const {
  checkAtomic(std::move(reason), std::move(atomicInstance), /*awaitingDownload=*/false,
              std::move(needPolicy), timeout, nullptr, std::move(completion));
}

void ZVAutoAssetSet::checkAtomic(OptionalString reason, OptionalString atomicInstance,
                                 bool awaitingDownload, Ref<ZVAutoAssetSetPolicy> needPolicy,
                                 std::int64_t timeout, InstanceCompletion completion) const {
  checkAtomic(std::move(reason), std::move(atomicInstance), awaitingDownload, std::move(needPolicy),
              timeout, nullptr, std::move(completion));
}

void ZVAutoAssetSet::checkAtomic(OptionalString reason, OptionalString atomicInstance,
                                 bool awaitingDownload, Ref<ZVAutoAssetSetPolicy> needPolicy,
                                 std::int64_t timeout, ProgressCallback progress,
                                 InstanceCompletion completion) const {
  channel().start(checkCall(*this, std::move(reason), std::move(atomicInstance), awaitingDownload,
                            std::move(needPolicy), timeout, std::move(progress)),
                  completionDispatchQueue_, std::move(completion));
}

OptionalString ZVAutoAssetSet::checkAtomicSync(OptionalString reason, OptionalString atomicInstance,
                                               std::int64_t timeout,
                                               ZVAutoAssetSetAtomicEntries* discoveredEntries,
                                               Ref<Error>* error) const {
  return checkAtomicSync(std::move(reason), std::move(atomicInstance), /*awaitingDownload=*/false,
                         nullptr, timeout, discoveredEntries, error);
}

OptionalString ZVAutoAssetSet::checkAtomicSync(OptionalString reason, OptionalString atomicInstance,
                                               bool awaitingDownload, std::int64_t timeout,
                                               ZVAutoAssetSetAtomicEntries* discoveredEntries,
                                               Ref<Error>* error, ProgressCallback progress) const {
  return checkAtomicSync(std::move(reason), std::move(atomicInstance), awaitingDownload, nullptr,
                         timeout, discoveredEntries, error, std::move(progress));
}

OptionalString ZVAutoAssetSet::checkAtomicSync(OptionalString reason, OptionalString atomicInstance,
                                               Ref<ZVAutoAssetSetPolicy> needPolicy,
                                               std::int64_t timeout,
                                               ZVAutoAssetSetAtomicEntries* discoveredEntries,
                                               Ref<Error>* error) const {
  return checkAtomicSync(std::move(reason), std::move(atomicInstance), /*awaitingDownload=*/false,
                         std::move(needPolicy), timeout, discoveredEntries, error);
}

OptionalString ZVAutoAssetSet::checkAtomicSync(OptionalString reason, OptionalString atomicInstance,
                                               bool awaitingDownload,
                                               Ref<ZVAutoAssetSetPolicy> needPolicy,
                                               std::int64_t timeout,
                                               ZVAutoAssetSetAtomicEntries* discoveredEntries,
                                               Ref<Error>* error, ProgressCallback progress) const {
  return channel().runForResult(
      checkCall(*this, std::move(reason), std::move(atomicInstance), awaitingDownload,
                std::move(needPolicy), timeout, std::move(progress)),
      discoveredEntries, error);
}

void ZVAutoAssetSet::lockAtomic(OptionalString reason, OptionalString atomicInstance,
                                std::int64_t timeout, InstanceCompletion completion) const {
  lockAtomic(std::move(reason), std::move(atomicInstance), nullptr, timeout, nullptr,
             std::move(completion));
}

void ZVAutoAssetSet::lockAtomic(OptionalString reason, OptionalString atomicInstance,
                                Ref<ZVAutoAssetSetPolicy> needPolicy, std::int64_t timeout,
                                InstanceCompletion completion) const {
  lockAtomic(std::move(reason), std::move(atomicInstance), std::move(needPolicy), timeout, nullptr,
             std::move(completion));
}

void ZVAutoAssetSet::lockAtomic(OptionalString reason, OptionalString atomicInstance,
                                std::int64_t timeout, ProgressCallback progress,
                                InstanceCompletion completion) const {
  lockAtomic(std::move(reason), std::move(atomicInstance), nullptr, timeout, std::move(progress),
             std::move(completion));
}

void ZVAutoAssetSet::lockAtomic(OptionalString reason, OptionalString atomicInstance,
                                Ref<ZVAutoAssetSetPolicy> needPolicy, std::int64_t timeout,
                                ProgressCallback progress, InstanceCompletion completion) const {
  channel().start(lockCall(*this, std::move(reason), std::move(atomicInstance),
                           std::move(needPolicy), timeout, std::move(progress)),
                  completionDispatchQueue_, std::move(completion));
}

OptionalString ZVAutoAssetSet::lockAtomicSync(OptionalString reason, OptionalString atomicInstance,
                                              std::int64_t timeout,
                                              ZVAutoAssetSetAtomicEntries* lockedEntries,
                                              Ref<Error>* error, ProgressCallback progress) const {
  return lockAtomicSync(std::move(reason), std::move(atomicInstance), nullptr, timeout,
                        lockedEntries, error, std::move(progress));
}

OptionalString ZVAutoAssetSet::lockAtomicSync(OptionalString reason, OptionalString atomicInstance,
                                              Ref<ZVAutoAssetSetPolicy> needPolicy,
                                              std::int64_t timeout,
                                              ZVAutoAssetSetAtomicEntries* lockedEntries,
                                              Ref<Error>* error, ProgressCallback progress) const {
  return channel().runForResult(lockCall(*this, std::move(reason), std::move(atomicInstance),
                                         std::move(needPolicy), timeout, std::move(progress)),
                                lockedEntries, error);
}

}  // namespace orvane
