#include <utility>

#include "autoasset/sets/request.h"

namespace orvane {

using namespace sets;

namespace {

Call<OptionalString> entriesCall(const ZVAutoAssetSet& set, const Operation& operation,
                                 OptionalString reason, ZVAutoAssetSetEntries entries,
                                 Ref<ZVAutoAssetSetPolicy> policy) {
  return plainCall(makeRequest(
      set, kVoice, operation,
      {.entries = std::move(entries), .policy = std::move(policy), .reason = std::move(reason)}));
}

Call<OptionalString> stagingCall(const ZVAutoAssetSet& set, OptionalString reason,
                                 ZVAutoAssetSetTargets targets) {
  return plainCall(makeRequest(set, kVoice, kAssetSetForStaging,
                               {.targets = std::move(targets), .reason = std::move(reason)}));
}

}  // namespace

void ZVAutoAssetSet::alterEntriesRepresentingAtomic(OptionalString reason,
                                                    ZVAutoAssetSetEntries entries,
                                                    IdentifierCompletion completion) const {
  alterEntriesRepresentingAtomic(std::move(reason), std::move(entries), nullptr,
                                 std::move(completion));
}

void ZVAutoAssetSet::alterEntriesRepresentingAtomic(OptionalString reason,
                                                    ZVAutoAssetSetEntries entries,
                                                    Ref<ZVAutoAssetSetPolicy> needPolicy,
                                                    IdentifierCompletion completion) const {
  channel().start(entriesCall(*this, kAlterEntries, std::move(reason), std::move(entries),
                              std::move(needPolicy)),
                  completionDispatchQueue_, std::move(completion));
}

Ref<Error> ZVAutoAssetSet::alterEntriesRepresentingAtomicSync(
    OptionalString reason, ZVAutoAssetSetEntries entries,
    Ref<ZVAutoAssetSetPolicy> needPolicy) const {
  return channel().runForError(entriesCall(*this, kAlterEntries, std::move(reason),
                                           std::move(entries), std::move(needPolicy)));
}

void ZVAutoAssetSet::needForAtomic(OptionalString reason, IdentifierCompletion completion) const {
  needForAtomic(std::move(reason), nullptr, std::move(completion));
}

void ZVAutoAssetSet::needForAtomic(OptionalString reason, Ref<ZVAutoAssetSetPolicy> needPolicy,
                                   IdentifierCompletion completion) const {
  channel().start(entriesCall(*this, kNeedForAtomic, std::move(reason), autoAssetEntries,
                              std::move(needPolicy)),
                  completionDispatchQueue_, std::move(completion));
}

Ref<Error> ZVAutoAssetSet::needForAtomicSync(OptionalString reason,
                                             Ref<ZVAutoAssetSetPolicy> needPolicy) const {
  return channel().runForError(entriesCall(*this, kNeedForAtomic, std::move(reason),
                                           autoAssetEntries, std::move(needPolicy)));
}

void ZVAutoAssetSet::assetSetForStaging(OptionalString reason,
                                        ZVAutoAssetSetTargets entriesWhenTargeting,
                                        IdentifierCompletion completion) const {
  channel().start(stagingCall(*this, std::move(reason), std::move(entriesWhenTargeting)),
                  completionDispatchQueue_, std::move(completion));
}

Ref<Error> ZVAutoAssetSet::assetSetForStagingSync(
    OptionalString reason, ZVAutoAssetSetTargets entriesWhenTargeting) const {
  return channel().runForError(
      stagingCall(*this, std::move(reason), std::move(entriesWhenTargeting)));
}

}  // namespace orvane
