#include <utility>

#include "autoasset/sets/request.h"

namespace orvane {

using namespace sets;

namespace {

/// A request on behalf of a client that has no handle here.
Request requestFor(OptionalString domain, OptionalString clientName, OptionalString identifier,
                   const Operation& operation, Payload payload) {
  const auto set = ZVAutoAssetSet::initUsingClientDomain({
      .clientDomainName = std::move(domain),
      .autoAssetSetClientName = std::move(clientName),
      .assetSetIdentifier = std::move(identifier),
  });
  return makeRequest(*set, kClassVoice, operation, std::move(payload));
}

/// The first rule that the arguments break; null when they break none.
const char* brokenRule(const OptionalString& reason, const OptionalString& instance,
                       std::int64_t lockCount) {
  const bool endsAllLocks = lockCount == ZV_END_ATOMIC_LOCKS_COUNT_ALL;
  const bool endsAllInstances = instance == ZV_END_ATOMIC_LOCKS_ALL_INSTANCES;
  if (!reason && !endsAllLocks) {
    return "endLockReason is nil but endLockCount is not ZV_END_ATOMIC_LOCKS_COUNT_ALL";
  }
  if (endsAllInstances && !endsAllLocks) {
    return "ZV_END_ATOMIC_LOCKS_ALL_INSTANCES is specified but endLockCount is not ZV_END_ATOMIC_LOCKS_COUNT_ALL";
  }
  if (endsAllInstances && reason) {
    return "ZV_END_ATOMIC_LOCKS_ALL_INSTANCES is specified but endLockReason is not nil";
  }
  return nullptr;
}

Call<OptionalString> endLocksCall(OptionalString reason, OptionalString domain,
                                  OptionalString clientName, OptionalString identifier,
                                  OptionalString instance, std::int64_t lockCount) {
  const char* rule = brokenRule(reason, instance, lockCount);
  Request request =
      requestFor(std::move(domain), std::move(clientName), std::move(identifier), kEndAtomicLocks,
                 {.atomicInstance = std::move(instance), .reason = reason});
  request.payload.set("setEnd",
                      ZVAutoAssetSetInfoEnd::initWithLockReason(std::move(reason), lockCount));
  if (rule != nullptr) {
    request.refusal = {.code = ZVAutoAssetErrorInvalidValue, .description = rule};
  }
  return plainCall(std::move(request));
}

Call<OptionalString> eliminateCall(OptionalString reason, OptionalString domain,
                                   OptionalString identifier, bool awaitingUnlocked) {
  // The message has no field of its own for the flag.
  return plainCall(requestFor(std::move(domain), "ALL_CLIENTS", std::move(identifier),
                              kEliminateAtomic,
                              {.reason = std::move(reason), .awaitsDownload = awaitingUnlocked}));
}

void startIfAwaited(Call<OptionalString> call, ZVAutoAssetSet::IdentifierCompletion completion) {
  if (channel().admitsStaticCall(kClassVoice, call.request.operation.name, completion != nullptr)) {
    channel().start(std::move(call), channel().defaultDispatchQueue(), std::move(completion));
  }
}

}  // namespace

void ZVAutoAssetSet::endAtomicLocks(OptionalString reason, OptionalString clientDomainName,
                                    OptionalString clientName, OptionalString assetSetIdentifier,
                                    OptionalString atomicInstance, std::int64_t lockCount,
                                    IdentifierCompletion completion) {
  startIfAwaited(endLocksCall(std::move(reason), std::move(clientDomainName), std::move(clientName),
                              std::move(assetSetIdentifier), std::move(atomicInstance), lockCount),
                 std::move(completion));
}

Ref<Error> ZVAutoAssetSet::endAtomicLocksSync(
    OptionalString reason, OptionalString clientDomainName, OptionalString clientName,
    OptionalString assetSetIdentifier, OptionalString atomicInstance, std::int64_t lockCount) {
  return channel().runForError(endLocksCall(std::move(reason), std::move(clientDomainName),
                                            std::move(clientName), std::move(assetSetIdentifier),
                                            std::move(atomicInstance), lockCount));
}

void ZVAutoAssetSet::eliminateAtomic(OptionalString reason, OptionalString clientDomainName,
                                     OptionalString assetSetIdentifier,
                                     IdentifierCompletion completion) {
  eliminateAtomic(std::move(reason), std::move(clientDomainName), std::move(assetSetIdentifier),
                  /*awaitingUnlocked=*/false, std::move(completion));
}

void ZVAutoAssetSet::eliminateAtomic(OptionalString reason, OptionalString clientDomainName,
                                     OptionalString assetSetIdentifier, bool awaitingUnlocked,
                                     IdentifierCompletion completion) {
  startIfAwaited(eliminateCall(std::move(reason), std::move(clientDomainName),
                               std::move(assetSetIdentifier), awaitingUnlocked),
                 std::move(completion));
}

Ref<Error> ZVAutoAssetSet::eliminateAtomicSync(OptionalString reason,
                                               OptionalString clientDomainName,
                                               OptionalString assetSetIdentifier,
                                               bool awaitingUnlocked) {
  return channel().runForError(eliminateCall(std::move(reason), std::move(clientDomainName),
                                             std::move(assetSetIdentifier), awaitingUnlocked));
}

}  // namespace orvane
