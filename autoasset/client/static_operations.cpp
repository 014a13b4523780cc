/*
 * Implements the static methods of ZVAutoAsset, which take a selector or an asset type, so the
 * caller needs no handle. A method that sends a request first makes a handle under some client
 * name, and if that fails, the error is delivered in place of a reply. Interest and availability
 * then pass to the handle's method of the same name, while ending locks, cancelling and
 * eliminating go through Removal, which builds the request and gives it to the channel. Overloads
 * without a client name either forward to the fuller ones or, for two deprecated methods, report
 * that they are not implemented.
 */
#include <utility>

#include "autoasset/client/requests.h"
#include "orvane/autoasset/records/info_end.h"

// Each of these operations runs on a handle of its own, which ends with the request.

namespace orvane {

using namespace client;

namespace {

using Selector = Ref<ZVAutoAssetSelector>;

// Stands in the lock count for "all of them". A caller who passes -1 to endPreviousLocksOfReason
// gets the same end record, but under a different operation.
constexpr std::int64_t kAllLocks = -1;

/// The client names under which the library asks on its caller's behalf.
std::string ownName(const Operation& operation) {
  // For an operation named "x" this gives "ZV-auto{+x}", and ownSyncName gives "ZV-auto{+xSync}",
  // so the two forms appear as different clients.
  return formatText("ZV-auto{+%@}", operation.name);
}

std::string ownSyncName(const Operation& operation) {
  return formatText("ZV-auto{+%@Sync}", operation.name);
}

/// The handle for an asynchronous operation. Null when the operation is over already: it has no
/// completion, or that has been given the selector, `otherResults` and the error.
template <class Completion, class... Results>
Ref<ZVAutoAsset> handleFor(std::string_view name, OptionalString clientName,
                           const Selector& selector, const Completion& completion,
                           Results... otherResults) {
  // Tested before the handle is made, so an operation that is not admitted leaves nothing behind.
  if (!channel().admitsStaticCall(kVoice, name, completion != nullptr)) {
    return nullptr;
  }
  Ref<Error> error;
  auto handle = ZVAutoAsset::initForClientName(std::move(clientName), selector, &error);
  if (!handle) {
    // `otherResults` fill the completion's parameters between selector and error: none for a
    // SelectorCompletion, one std::nullopt for the attributes of an AvailabilityCompletion. The
    // completion is passed on without a move, because it belongs to the caller, who moves it into
    // the request when a handle does come back.
    post(*channel().defaultDispatchQueue(), completion, selector, otherResults..., error);
  }
  return handle;
}

/// A request to end locks, to cancel or to eliminate.
struct Removal {
  // Held by reference, so the operation must outlive the Removal.
  const Operation& operation;
  Selector selector;
  // Set only for ending locks; cancelling and eliminating leave it null.
  Ref<ZVAutoAssetInfoEnd> end = nullptr;

  // Serves both forms. The "end" entry is listed in the payload even when `end` is null.
  Call<Selector> call(const ZVAutoAsset& handle) const {
    return selectorCall(handle, operation, {{"end", end}, {"instance", handle.infoInstance()}});
  }

  // `name` is used for admission alone, while the request carries `operation`. The two differ for
  // endAllPreviousLocksOfSelector.
  void start(std::string_view name, OptionalString clientName,
             ZVAutoAsset::SelectorCompletion completion) const {
    if (const auto handle = handleFor(name, std::move(clientName), selector, completion)) {
      // The local handle goes away when this method returns; the reader inside the call keeps it
      // alive until the reply. The completion runs on the handle's queue, whereas a failure to
      // make the handle is posted to the channel's default queue.
      channel().start(call(*handle), handle->completionDispatchQueue(), std::move(completion));
    }
  }

  Ref<Error> run(OptionalString clientName) const {
    Ref<Error> error;
    const auto handle = ZVAutoAsset::initForClientName(std::move(clientName), selector, &error);
    // Without a handle nothing is sent, and the error that initForClientName filled in is the
    // answer.
    return handle ? channel().runForError(call(*handle)) : error;
  }

  // For operations whose callers give no client name; the library's own name is used instead.
  void start(ZVAutoAsset::SelectorCompletion completion) const {
    start(operation.name, ownName(operation), std::move(completion));
  }

  Ref<Error> run() const { return run(ownSyncName(operation)); }
};

Removal endingLocks(const Selector& selector, OptionalString reason, std::int64_t count) {
  return {kEndPreviousLocks, selector,
          ZVAutoAssetInfoEnd::initWithLockReason(std::move(reason), count)};
}

// `reason` may be std::nullopt, which is how all locks of a selector are ended whatever their
// reason. Both uses send kEndAllPreviousLocks.
Removal endingAllLocks(const Selector& selector, OptionalString reason) {
  return {kEndAllPreviousLocks, selector,
          ZVAutoAssetInfoEnd::initWithLockReason(std::move(reason), kAllLocks)};
}

// The request needs a selector though the caller has only a type, so one is made from the type and
// a fixed text.
Removal eliminatingType(OptionalString assetType) {
  return {kEliminateAllForAssetType, ZVAutoAssetSelector::initForAssetType(
                                         std::move(assetType), "ZVAutoAsset-all-asset-specifiers")};
}

}  // namespace

void ZVAutoAsset::interestInContent(OptionalString reason, const Selector& selector,
                                    SelectorCompletion completion) {
  // The explicit nullptr for the policy selects the four-argument overload.
  interestInContent(std::move(reason), selector, nullptr, std::move(completion));
}

void ZVAutoAsset::interestInContent(OptionalString reason, const Selector& selector,
                                    Ref<ZVAutoAssetPolicy> interestPolicy,
                                    SelectorCompletion completion) {
  // No else branch is needed: when the handle is null, handleFor has already dealt with the
  // completion.
  if (const auto handle =
          handleFor(kInterestInContent.name, ownName(kInterestInContent), selector, completion)) {
    handle->interestInContent(std::move(reason), std::move(interestPolicy), std::move(completion));
  }
}

Ref<Error> ZVAutoAsset::interestInContentSync(OptionalString reason, const Selector& selector,
                                              Ref<ZVAutoAssetPolicy> interestPolicy) {
  Ref<Error> error;
  const auto handle = initForClientName(ownSyncName(kInterestInContent), selector, &error);
  // The returned error comes either from making the handle or from the request, never from both.
  return handle ? handle->interestInContentSync(std::move(reason), std::move(interestPolicy))
                : error;
}

void ZVAutoAsset::determineIfAvailable(OptionalString reason, const Selector& selector,
                                       AvailabilityCompletion completion) {
  // The trailing std::nullopt takes the place of the discovered attributes if no handle can be
  // made.
  if (const auto handle = handleFor(kDetermineIfAvailable.name, ownName(kDetermineIfAvailable),
                                    selector, completion, std::nullopt)) {
    // The static form has no timeout parameter, so the handle's method gets kWaitDefault.
    handle->determineIfAvailable(std::move(reason), kWaitDefault, std::move(completion));
  }
}

Selector ZVAutoAsset::determineIfAvailableSync(OptionalString reason, const Selector& selector,
                                               std::optional<Dictionary>* discoveredAttributes,
                                               Ref<Error>* error) {
  // `error` serves both steps: making the handle and, if that succeeds, the request. On the early
  // return below, `discoveredAttributes` is not written.
  const auto handle = initForClientName(ownSyncName(kDetermineIfAvailable), selector, error);
  if (!handle) {
    return nullptr;
  }
  return handle->determineIfAvailableSync(std::move(reason), kWaitDefault, discoveredAttributes,
                                          error);
}

void ZVAutoAsset::endPreviousLocksOfReason(OptionalString reason, OptionalString clientName,
                                           const Selector& selector, std::int64_t removingLockCount,
                                           SelectorCompletion completion) {
  // The caller names the client here, unlike in cancelling and eliminating, which use the
  // library's own name. The lock count goes into the end record as given.
  endingLocks(selector, std::move(reason), removingLockCount)
      .start(kEndPreviousLocks.name, std::move(clientName), std::move(completion));
}

Ref<Error> ZVAutoAsset::endPreviousLocksOfReasonSync(OptionalString reason,
                                                     OptionalString clientName,
                                                     const Selector& selector,
                                                     std::int64_t removingLockCount) {
  return endingLocks(selector, std::move(reason), removingLockCount).run(std::move(clientName));
}

void ZVAutoAsset::endAllPreviousLocksOfReason(OptionalString reason, OptionalString clientName,
                                              const Selector& selector,
                                              SelectorCompletion completion) {
  endingAllLocks(selector, std::move(reason))
      .start(kEndAllPreviousLocks.name, std::move(clientName), std::move(completion));
}

Ref<Error> ZVAutoAsset::endAllPreviousLocksOfReasonSync(OptionalString reason,
                                                        OptionalString clientName,
                                                        const Selector& selector) {
  return endingAllLocks(selector, std::move(reason)).run(std::move(clientName));
}

void ZVAutoAsset::endAllPreviousLocksOfSelector(const Selector& selector, OptionalString clientName,
                                                SelectorCompletion completion) {
  // Admission uses this method's own name, although the operation sent is the one that
  // endAllPreviousLocksOfReason sends, here without a reason.
  endingAllLocks(selector, std::nullopt)
      .start("endAllPreviousLocksOfSelector", std::move(clientName), std::move(completion));
}

Ref<Error> ZVAutoAsset::endAllPreviousLocksOfSelectorSync(const Selector& selector,
                                                          OptionalString clientName) {
  return endingAllLocks(selector, std::nullopt).run(std::move(clientName));
}

void ZVAutoAsset::cancelActivityForSelector(const Selector& selector,
                                            SelectorCompletion completion) {
  // `end` stays null, so the operation, the selector and the instance are all that the request
  // says.
  Removal{kCancelActivity, selector}.start(std::move(completion));
}

Ref<Error> ZVAutoAsset::cancelActivityForSelectorSync(const Selector& selector) {
  return Removal{kCancelActivity, selector}.run();
}

void ZVAutoAsset::eliminateAllForSelector(const Selector& selector, SelectorCompletion completion) {
  // Takes the same path as cancelling; only the operation sent, and the client name formed from
  // it, differ.
  Removal{kEliminateAllForSelector, selector}.start(std::move(completion));
}

Ref<Error> ZVAutoAsset::eliminateAllForSelectorSync(const Selector& selector) {
  return Removal{kEliminateAllForSelector, selector}.run();
}

void ZVAutoAsset::eliminateAllForAssetType(OptionalString assetType,
                                           SelectorCompletion completion) {
  eliminatingType(std::move(assetType)).start(std::move(completion));
}

Ref<Error> ZVAutoAsset::eliminateAllForAssetTypeSync(OptionalString assetType) {
  // The client name carries the Sync suffix, because run() without arguments takes it from
  // ownSyncName.
  return eliminatingType(std::move(assetType)).run();
}

void ZVAutoAsset::eliminatePromotedNeverLockedForSelector(const Selector& selector,
                                                          SelectorCompletion completion) {
  Removal{kEliminatePromotedNeverLocked, selector}.start(std::move(completion));
}

Ref<Error> ZVAutoAsset::eliminatePromotedNeverLockedForSelectorSync(const Selector& selector) {
  return Removal{kEliminatePromotedNeverLocked, selector}.run();
}

void ZVAutoAsset::endPreviousLocksOfReason(OptionalString reason, const Selector& selector,
                                           std::int64_t removingLockCount,
                                           SelectorCompletion completion) {
  // std::nullopt in second place selects the overload with a client name and tells it that none
  // was given.
  endPreviousLocksOfReason(std::move(reason), std::nullopt, selector, removingLockCount,
                           std::move(completion));
}

Ref<Error> ZVAutoAsset::endPreviousLocksOfReasonSync(OptionalString reason,
                                                     const Selector& selector,
                                                     std::int64_t removingLockCount) {
  return endPreviousLocksOfReasonSync(std::move(reason), std::nullopt, selector, removingLockCount);
}

void ZVAutoAsset::endAllPreviousLocksOfReason(OptionalString reason, const Selector& selector,
                                              SelectorCompletion completion) {
  endAllPreviousLocksOfReason(std::move(reason), std::nullopt, selector, std::move(completion));
}

Ref<Error> ZVAutoAsset::endAllPreviousLocksOfReasonSync(OptionalString reason,
                                                        const Selector& selector) {
  return endAllPreviousLocksOfReasonSync(std::move(reason), std::nullopt, selector);
}

void ZVAutoAsset::endAllPreviousLocksOfSelector(const Selector& selector,
                                                SelectorCompletion completion) {
  // No request is sent. The completion gets the caller's selector back with the error, the same
  // form in which a failure to make a handle is reported.
  post(
      *defaultDispatchQueue(), std::move(completion), selector,
      ZVAutoAssetError::buildError(
          ZVAutoAssetErrorNotImplemented, "auto(endAllPreviousLocksOfSelector:completion:)",
          nullptr,
          "method was never implemented [marked as deprecated] use endAllPreviousLocksOfSelector:forClientName:completion: instead"));
}

Ref<Error> ZVAutoAsset::endAllPreviousLocksOfSelectorSync(const Selector& /*selector*/) {
  // The selector is ignored, and the caller gets the not-implemented error directly as the return
  // value.
  return ZVAutoAssetError::buildError(
      ZVAutoAssetErrorNotImplemented, "auto(endAllPreviousLocksOfSelectorSync)", nullptr,
      "method was never implemented [marked as deprecated] use endAllPreviousLocksOfSelectorSync:forClientName: instead");
}

}  // namespace orvane
