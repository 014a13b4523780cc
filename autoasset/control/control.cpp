/*
 * Implements the control client: summaries, statistics, forced changes and simulations, each sent
 * as one request that the caller waits for. The public methods choose an operation and its
 * parameters and pass through small helpers, shaped by the kind of result, to request(), which
 * adds the identity of the client and sends everything over one channel. That channel and the
 * shared client are made on first use and live until the process ends. The helpers then turn the
 * reply value into an array, a record, a number or just an error.
 */
#include "orvane/autoasset/control/control.h"

#include "autoasset/control/allowlists.h"
#include "autoasset/control/operations.h"
#include "catalogue/support/log.h"
#include "orvane/autoasset/records/info_instance.h"
#include "platform/system/process.h"

namespace orvane {
namespace {

using control::ControlOperation;

// The channel below takes its tag and log from here, so setup and requests are logged under the
// same name.
constexpr Voice kVoice{.tag = "ZV-auto-control", .log = &autoAssetLog};

Channel& channel() {
  // Allocated on first use and never destroyed, so work that still runs while the process exits
  // finds a live channel. The language runs this initialisation once, even when several threads
  // arrive together.
  static auto& channel = *new Channel({
      .tag = kVoice.tag,
      .log = kVoice.log,
      .logDomain = "com.torvex.ZVAutoControlClient",
      .stateQueueLabel = control::kStateQueueLabel,
      .completionQueueLabel = control::kCompletionQueueLabel,
      .setupOperation = control::kSetupOperation,
      .logsSuccessfulSetup = false,
      .registerAllowlists = &control::registerControlAllowlists,
  });
  return channel;
}

Value request(const ControlOperation& operation, const Ref<ZVAutoAssetSelector>& selector,
              const Ref<ZVAutoAssetInfoControl>& parameters, Ref<Error>* error) {
  // The identity always comes from the shared client, whichever object the caller holds. The first
  // request creates that client through init(), so init() must not send a request itself: it would
  // enter the same static initialisation again.
  const ZVAutoAssetControl& client = *ZVAutoAssetControl::autoAssetControl();
  // A new instance record is made for each request because the selector differs from call to call.
  // The other entries stay the same for the life of the process.
  const auto instance = ZVAutoAssetInfoInstance::initForClientName({
      .autoAssetClientName = std::string(client.controlClientName()),
      .clientProcessName = client.controlClientProcessName(),
      .clientProcessID = client.controlClientProcessID(),
      .clientAssetSelector = selector,
      .frameworkInstanceUUID = channel().frameworkInstanceUUID(),
  });
  return control::request(channel(), kVoice, operation,
                          {{"instance", instance}, {"control", parameters}}, error);
}

/// A request about all assets.
Value report(const ControlOperation& operation, const Ref<ZVAutoAssetInfoControl>& parameters,
             Ref<Error>* error) {
  // The null selector is turned into the one that stands for all assets, so the instance record
  // still carries a selector.
  return request(operation, ZVAutoAssetControl::assetSelectorOrAllSelector(nullptr), parameters,
                 error);
}

std::optional<Array> summary(const ControlOperation& operation, bool clearingAfter,
                             const ZVAutoAssetControl::Filter& assetTypes, Ref<Error>* error) {
  const auto parameters = ZVAutoAssetInfoControl::initClearingAfter(
      {.clearingAfter = clearingAfter, .limitedToAssetTypes = assetTypes});
  // The reply value is a temporary that dies at the end of this statement, so its array has to be
  // copied out here. A reply without an array gives an empty optional.
  return copyOf(report(operation, parameters, error).array());
}

/// A request whose only result is its error.
Ref<Error> command(const ControlOperation& operation, const Ref<ZVAutoAssetSelector>& selector,
                   const Ref<ZVAutoAssetInfoControl>& parameters = nullptr) {
  // The reply value is dropped and the error is kept in a local variable, so the caller gets it as
  // the return value and needs no out parameter.
  Ref<Error> error;
  request(operation, selector, parameters, &error);
  return error;
}

std::int64_t simulatePurgewell(const ControlOperation& operation, const OptionalString& volume,
                               std::int32_t urgency, std::int64_t amount, Ref<Error>* error) {
  const auto parameters = ZVAutoAssetInfoControl::initWithVolumeToReclaim(volume, urgency, amount);
  // The reply uses the same record type as the request, and its purge amount is the answer. A
  // request to reclaim 500 bytes whose reply record holds 300 returns 300.
  const auto results = report(operation, parameters, error).object<ZVAutoAssetInfoControl>();
  // Zero also stands for a reply without the record, so a caller has to look at error to tell a
  // failure from nothing to reclaim.
  return results ? results->targetingPurgeAmount() : 0;
}

}  // namespace

Ref<ZVAutoAssetControlStatistics> ZVAutoAssetControl::controlStatistics(bool clearingAfter,
                                                                        Ref<Error>* error) {
  // No asset types are named here, unlike in summary(), so the statistics can be cleared but not
  // filtered.
  const auto parameters =
      ZVAutoAssetInfoControl::initClearingAfter({.clearingAfter = clearingAfter});
  return report(control::kControlStatistics, parameters, error)
      .object<ZVAutoAssetControlStatistics>();
}

std::optional<Array> ZVAutoAssetControl::availableForStagingAssetSummary(Ref<Error>* error) {
  // This summary takes neither clearing nor a filter, so it bypasses summary() and sends no
  // parameters.
  return copyOf(report(control::kAvailableForStagingAssetSummary, nullptr, error).array());
}

std::optional<Array> ZVAutoAssetControl::knownAssetSummary(bool clearingAfter,
                                                           const Filter& limitedToAssetTypes,
                                                           Ref<Error>* error) {
  return summary(control::kKnownAssetSummary, clearingAfter, limitedToAssetTypes, error);
}

std::optional<Array> ZVAutoAssetControl::stagedAssetSummary(bool clearingAfter,
                                                            const Filter& limitedToAssetTypes,
                                                            Ref<Error>* error) {
  return summary(control::kStagedAssetSummary, clearingAfter, limitedToAssetTypes, error);
}

std::optional<Array> ZVAutoAssetControl::activeJobSummary(bool clearingAfter,
                                                          const Filter& limitedToAssetTypes,
                                                          Ref<Error>* error) {
  return summary(control::kActiveJobSummary, clearingAfter, limitedToAssetTypes, error);
}

std::optional<Array> ZVAutoAssetControl::scheduledJobSummary(bool clearingAfter,
                                                             const Filter& limitedToAssetTypes,
                                                             Ref<Error>* error) {
  return summary(control::kScheduledJobSummary, clearingAfter, limitedToAssetTypes, error);
}

std::optional<Array> ZVAutoAssetControl::lockedAssetSummary(bool clearingAfter,
                                                            const Filter& limitedToAssetTypes,
                                                            Ref<Error>* error) {
  return summary(control::kLockedAssetSummary, clearingAfter, limitedToAssetTypes, error);
}

Ref<Error> ZVAutoAssetControl::forceGlobalUnlock(const Ref<ZVAutoAssetSelector>& selector) {
  // A null selector widens the command to all assets. The same holds for forget and purge below,
  // so a caller that means one asset must be sure to pass its selector.
  return command(control::kForceGlobalUnlock, assetSelectorOrAllSelector(selector));
}

Ref<Error> ZVAutoAssetControl::forceGlobalForget(const Ref<ZVAutoAssetSelector>& selector) {
  return command(control::kForceGlobalForget, assetSelectorOrAllSelector(selector));
}

Ref<Error> ZVAutoAssetControl::forceGlobalPurge(const Ref<ZVAutoAssetSelector>& selector,
                                                bool forcingUnlock) {
  // The flag travels in the control record, while the selector travels in the instance record that
  // request() builds.
  return command(control::kForceGlobalPurge, assetSelectorOrAllSelector(selector),
                 ZVAutoAssetInfoControl::initForcingUnlock(forcingUnlock));
}

Ref<Error> ZVAutoAssetControl::forceGlobalAbandon(const Ref<ZVAutoAssetSelector>& selector) {
  // The selector goes out as given. A null one is not widened to all assets, unlike in the three
  // commands above.
  return command(control::kForceGlobalAbandon, selector);
}

std::int64_t ZVAutoAssetControl::simulatePurgewellDetermineReclaimableSpace(
    const OptionalString& volume, std::int32_t urgency, Ref<Error>* error) {
  // Determining has no target, so the amount sent is zero; reclaiming sends the amount of the
  // caller through the same helper.
  return simulatePurgewell(control::kSimulateDetermineReclaimable, volume, urgency, 0, error);
}

std::int64_t ZVAutoAssetControl::simulatePurgewellReclaimSpace(const OptionalString& volume,
                                                               std::int32_t urgency,
                                                               std::int64_t targetingPurgeAmount,
                                                               Ref<Error>* error) {
  return simulatePurgewell(control::kSimulateReclaimSpace, volume, urgency, targetingPurgeAmount,
                           error);
}

Ref<Error> ZVAutoAssetControl::simulateSetJobOperation(ZVAutoAssetSimulateOperation operation,
                                                       ZVAutoAssetSimulateEnd endEvent,
                                                       const Ref<ZVAutoAssetSelector>& selector) {
  // As with abandoning, a null selector is passed on unchanged.
  return command(control::kSimulateSetJobOperation, selector,
                 ZVAutoAssetInfoControl::initForSimulateOperation(operation, endEvent));
}

const Ref<ZVAutoAssetPushNotificationHistory>& ZVAutoAssetControl::pushNotificationHistory(
    bool /*clearingAfter*/, Ref<Error>* /*error*/) {
  // The answer is the shared history held in this process, so no request is sent.
  return ZVAutoAssetPushNotificationHistory::sharedInstance();
}

Ref<ZVAutoAssetSelector> ZVAutoAssetControl::assetSelectorOrAllSelector(
    const Ref<ZVAutoAssetSelector>& selector) {
  // A given selector is returned as it is, sharing the same object. Only null leads to a new
  // selector.
  if (selector) {
    return selector;
  }
  // The two fixed names stand in the places of an asset type and a specifier, so "all" travels as
  // an ordinary selector and needs no separate flag.
  return ZVAutoAssetSelector::initForAssetType("ZVAutoAssetControl-all-asset-types",
                                               "ZVAutoAssetControl-all-asset-specifiers");
}

const Ref<ZVAutoAssetControl>& ZVAutoAssetControl::autoAssetControl() {
  // The reference is never released, so the shared client outlives any static object that might
  // use it during exit.
  static const auto& instance = *new Ref<ZVAutoAssetControl>(init());
  return instance;
}

Ref<ZVAutoAssetControl> ZVAutoAssetControl::init() {
  // The log domain is set before the object exists. This call also creates the channel if nothing
  // has used it yet.
  frameworkInstanceSetLogDomain();
  return Ref<ZVAutoAssetControl>(new ZVAutoAssetControl);
}

// Name and ID of the process are read once and then repeated in each request, through the instance
// record.
ZVAutoAssetControl::ZVAutoAssetControl()
    : processName_(processName()), processID_(processIdentifier()) {}

const Ref<Queue>& ZVAutoAssetControl::defaultDispatchQueue() {
  return channel().defaultDispatchQueue();
}

const Uuid& ZVAutoAssetControl::frameworkInstanceUUID() {
  return channel().frameworkInstanceUUID();
}

void ZVAutoAssetControl::frameworkInstanceSetLogDomain() {
  channel().frameworkInstanceSetLogDomain();
}

void ZVAutoAssetControl::connectToServerFrameworkCompletion(
    const std::function<void(Ref<Error>)>& completion) const {
  channel().connectToServerFrameworkCompletion(completion);
}

}  // namespace orvane
