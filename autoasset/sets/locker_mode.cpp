// The operations that a short-term locker serves from the lock files: its own locks, and the two
// that a normal handle sends to the service.

#include <utility>

#include "autoasset/sets/request.h"
#include "autoasset/sets/short_term_locker.h"

namespace orvane {

using namespace sets;

namespace {

ShortTermLocker lockerOf(const ZVAutoAssetSet& set) {
  return {{set.clientDomainName, set.assetSetIdentifier}, channel().privateStateQueue()};
}

/// A completion for the locker that posts its results to the client's. That is moved on, so that
/// nothing it holds is destroyed on the private state queue.
template <class Completion>
auto postingTo(const ZVAutoAssetSet& set, Completion completion) {
  return [queue = set.completionDispatchQueue(), completion = std::move(completion)](
             const auto& result, const Ref<Error>& error) mutable {
    post(*queue, std::move(completion), result, error);
  };
}

/// A completion for the locker that fills two out-arguments.
template <class Result>
auto storingIn(Result* resultOut, Ref<Error>* errorOut) {
  return [resultOut, errorOut](const Result& result, const Ref<Error>& error) {
    setOut(resultOut, result);
    setOut(errorOut, error);
  };
}

Ref<Error> restrictedToLocker(const char* operation) {
  return ZVAutoAssetError::buildError(ZVAutoAssetErrorRestrictedToLockerMode, operation, nullptr,
                                      "restricted to SHORT-TERM locker instance");
}

Call<OptionalString> endCall(const ZVAutoAssetSet& set, OptionalString reason,
                             OptionalString instance) {
  return plainCall(
      makeRequest(set, kVoice, kEndAtomicLock,
                  {.atomicInstance = std::move(instance), .reason = std::move(reason)}));
}

Outcome<Ref<ZVAutoAssetSetStatus>> readStatus(const Reply& reply) {
  const auto found = foundStatus(reply);
  if (!found) {
    return nothingFound();
  }
  if (!*found) {
    return Failure{.description = "found-information yet no set-status provided"};
  }
  logSuccess(reply);
  return std::tuple(*found);
}

Call<Ref<ZVAutoAssetSetStatus>> statusCall(const ZVAutoAssetSet& set) {
  return {.request = makeRequest(set, kSetNamingVoice, kCurrentSetStatus, {.hasDesire = false}),
          .read = &readStatus};
}

}  // namespace

void ZVAutoAssetSet::lockAtomic(OptionalString reason, OptionalString atomicInstance,
                                StatusCompletion completion) const {
  _shortTermLockAtomic(std::move(reason), std::move(atomicInstance), /*validatesContent=*/true,
                       std::move(completion));
}

Ref<ZVAutoAssetSetStatus> ZVAutoAssetSet::lockAtomicSync(OptionalString reason,
                                                         OptionalString atomicInstance,
                                                         Ref<Error>* error) const {
  return _lockAtomicSync(std::move(reason), std::move(atomicInstance), /*validatesContent=*/true,
                         error);
}

void ZVAutoAssetSet::_shortTermLockAtomic(OptionalString reason, OptionalString atomicInstance,
                                          bool validatesContent,
                                          StatusCompletion completion) const {
  auto finish = postingTo(*this, std::move(completion));
  if (shortTermLocker_) {
    lockerOf(*this).lock(std::move(reason), std::move(atomicInstance), validatesContent,
                         /*isSynchronous=*/false, std::move(finish));
    return;
  }
  const char* operation = validatesContent ? "auto-set(lockAtomic)" : "auto-set(lockAtomic:Fast)";
  channel().privateStateQueue()->async([operation, finish = std::move(finish)]() mutable {
    finish(nullptr, restrictedToLocker(operation));
  });
}

Ref<ZVAutoAssetSetStatus> ZVAutoAssetSet::_lockAtomicSync(OptionalString reason,
                                                          OptionalString atomicInstance,
                                                          bool validatesContent,
                                                          Ref<Error>* error) const {
  Ref<ZVAutoAssetSetStatus> status;
  if (shortTermLocker_) {
    lockerOf(*this).lock(std::move(reason), std::move(atomicInstance), validatesContent,
                         /*isSynchronous=*/true, storingIn(&status, error));
  } else {
    setOut(error, restrictedToLocker(validatesContent ? "auto-set(lockAtomicSync)"
                                                      : "auto-set(lockAtomicSync:fast)"));
  }
  return status;
}

void ZVAutoAssetSet::endAtomicLock(OptionalString reason, OptionalString atomicInstance,
                                   IdentifierCompletion completion) const {
  if (shortTermLocker_) {
    lockerOf(*this).end(std::move(reason), std::move(atomicInstance), /*isSynchronous=*/false,
                        postingTo(*this, std::move(completion)));
  } else {
    channel().start(endCall(*this, std::move(reason), std::move(atomicInstance)),
                    completionDispatchQueue_, std::move(completion));
  }
}

Ref<Error> ZVAutoAssetSet::endAtomicLockSync(OptionalString reason,
                                             OptionalString atomicInstance) const {
  if (!shortTermLocker_) {
    return channel().runForError(endCall(*this, std::move(reason), std::move(atomicInstance)));
  }
  Ref<Error> error;
  lockerOf(*this).end(std::move(reason), std::move(atomicInstance), /*isSynchronous=*/true,
                      storingIn<OptionalString>(nullptr, &error));
  return error;
}

void ZVAutoAssetSet::currentSetStatus(StatusCompletion completion) const {
  if (shortTermLocker_) {
    lockerOf(*this).currentStatus(/*isSynchronous=*/false, postingTo(*this, std::move(completion)));
  } else {
    channel().start(statusCall(*this), completionDispatchQueue_, std::move(completion));
  }
}

Ref<ZVAutoAssetSetStatus> ZVAutoAssetSet::currentSetStatusSync(Ref<Error>* error) const {
  Ref<ZVAutoAssetSetStatus> status;
  const auto store = storingIn(&status, error);
  if (shortTermLocker_) {
    lockerOf(*this).currentStatus(/*isSynchronous=*/true, store);
  } else {
    std::apply(store, channel().run(statusCall(*this)));
  }
  return status;
}

}  // namespace orvane
