#include <utility>

#include "autoasset/sets/request.h"
#include "platform/brindle/support.h"

namespace orvane {

using namespace sets;

namespace {

/// A locker's refusal to form an instance is logged under the handler of the plain operations.
constexpr Operation kRefusedForming = [] {
  Operation operation = kFormSubAtomicInstance;
  operation.failure = "_failedOperation";
  return operation;
}();

Ref<ZVAutoAssetSelector> firstMatch(const ZVAutoAssetSetAtomicEntries& entries,
                                    const ZVAutoAssetSelector& wanted) {
  if (entries) {
    for (const auto& entry : *entries) {
      const auto& full = entry->fullAssetSelector();
      if (full && Brindle::stringIsEqual(full->assetType(), wanted.assetType()) &&
          Brindle::stringIsEqual(full->assetSpecifier(), wanted.assetSpecifier())) {
        return full;
      }
    }
  }
  return nullptr;
}

Call<OptionalString, Ref<ZVAutoAssetSelector>> mapCall(const ZVAutoAssetSet& set,
                                                       OptionalString reason,
                                                       OptionalString instance,
                                                       const Ref<ZVAutoAssetSelector>& selector) {
  const auto entry =
      selector ? ZVAutoAssetSetEntry::initForAssetType(
                     selector->assetType(), selector->assetSpecifier(), selector->assetVersion)
               : ZVAutoAssetSetEntry::initForAssetType(std::nullopt, std::nullopt);
  Payload payload{
      .atomicInstance = instance, .entries = std::vector{entry}, .reason = std::move(reason)};
  auto read = [instance = std::move(instance), wanted = entry->assetSelector](
                  const Reply& reply) -> Outcome<OptionalString, Ref<ZVAutoAssetSelector>> {
    const auto found = foundStatus(reply);
    if (!found) {
      return nothingFound();
    }
    const auto mapped = firstMatch(fieldsOf(*found).latestDowloadedAtomicInstanceEntries, *wanted);
    if (!mapped) {
      return Failure{
          .code = ZVAutoAssetErrorMissingParameter,
          .description =
              "found-information did not include latest downloaded atomic-instance-entry for mapped selector"};
    }
    reply.logSuccess([&] {
      return formatText("assetSetAtomicInstance:%{public}@ | mappedSelector:%{public}@", instance,
                        mapped->summary());
    });
    return std::tuple(instance, mapped);
  };
  return {.request = makeRequest(set, kSetNamingVoice, kMapLockedAtomicEntry, std::move(payload)),
          .read = std::move(read)};
}

Outcome<OptionalString> readFormed(const Reply& reply) {
  const auto found = foundStatus(reply);
  if (!found) {
    return nothingFound();
  }
  const OptionalString& formed = fieldsOf(*found).newerAtomicInstanceDiscovered;
  reply.logSuccess([&] { return formatText("subAtomicInstance:%{public}@", formed); });
  return std::tuple(formed);
}

Call<OptionalString> formCall(const ZVAutoAssetSet& set, OptionalString reason,
                              OptionalString instance, ZVAutoAssetSetEntries entries) {
  const Operation& operation = set.shortTermLocker() ? kRefusedForming : kFormSubAtomicInstance;
  Payload payload{.atomicInstance = std::move(instance),
                  .entries = std::move(entries),
                  .reason = std::move(reason)};
  return {.request = makeRequest(set, kVoice, operation, std::move(payload)), .read = &readFormed};
}

Call<OptionalString> continueCall(const ZVAutoAssetSet& set, OptionalString reason,
                                  OptionalString instance, Ref<ZVAutoAssetSetPolicy> policy) {
  return plainCall(makeRequest(set, kVoice, kContinueAtomicLock,
                               {.atomicInstance = std::move(instance),
                                .policy = std::move(policy),
                                .reason = std::move(reason)}));
}

}  // namespace

void ZVAutoAssetSet::mapLockedAtomicEntry(OptionalString reason, OptionalString atomicInstance,
                                          const Ref<ZVAutoAssetSelector>& mappingSelector,
                                          MapCompletion completion) const {
  channel().start(mapCall(*this, std::move(reason), std::move(atomicInstance), mappingSelector),
                  completionDispatchQueue_, std::move(completion));
}

Ref<Error> ZVAutoAssetSet::mapLockedAtomicEntrySync(
    OptionalString reason, OptionalString atomicInstance,
    const Ref<ZVAutoAssetSelector>& mappingSelector,
    Ref<ZVAutoAssetSelector>* mappedSelector) const {
  const auto [instance, mapped, error] =
      channel().run(mapCall(*this, std::move(reason), std::move(atomicInstance), mappingSelector));
  setOut(mappedSelector, mapped);
  return error;
}

void ZVAutoAssetSet::formSubAtomicInstance(OptionalString reason, OptionalString atomicInstance,
                                           ZVAutoAssetSetEntries entries,
                                           FormCompletion completion) const {
  channel().start(formCall(*this, std::move(reason), std::move(atomicInstance), std::move(entries)),
                  completionDispatchQueue_, std::move(completion));
}

OptionalString ZVAutoAssetSet::formSubAtomicInstanceSync(OptionalString reason,
                                                         OptionalString atomicInstance,
                                                         ZVAutoAssetSetEntries entries,
                                                         Ref<Error>* error) const {
  return channel().runForResult(
      formCall(*this, std::move(reason), std::move(atomicInstance), std::move(entries)), error);
}

void ZVAutoAssetSet::continueAtomicLock(OptionalString reason, OptionalString atomicInstance,
                                        IdentifierCompletion completion) const {
  continueAtomicLock(std::move(reason), std::move(atomicInstance), nullptr, std::move(completion));
}

void ZVAutoAssetSet::continueAtomicLock(OptionalString reason, OptionalString atomicInstance,
                                        Ref<ZVAutoAssetSetPolicy> needPolicy,
                                        IdentifierCompletion completion) const {
  channel().start(
      continueCall(*this, std::move(reason), std::move(atomicInstance), std::move(needPolicy)),
      completionDispatchQueue_, std::move(completion));
}

Ref<Error> ZVAutoAssetSet::continueAtomicLockSync(OptionalString reason,
                                                  OptionalString atomicInstance,
                                                  Ref<ZVAutoAssetSetPolicy> needPolicy) const {
  return channel().runForError(
      continueCall(*this, std::move(reason), std::move(atomicInstance), std::move(needPolicy)));
}

}  // namespace orvane
