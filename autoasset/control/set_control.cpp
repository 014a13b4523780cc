#include "orvane/autoasset/control/set_control.h"

#include "autoasset/control/allowlists.h"
#include "autoasset/control/operations.h"
#include "catalogue/support/log.h"
#include "orvane/autoasset/sets/info_control.h"
#include "orvane/autoasset/sets/info_instance.h"
#include "platform/system/process.h"

namespace orvane {
namespace {

using control::ControlOperation;

constexpr Voice kVoice{
    .tag = "ZV-auto-set-control",
    .log = &autoSetLog,
    .connectFailure = "unable to connect to the auto-asset-set VYX service",
};

Channel& channel() {
  static auto& channel = *new Channel({
      .tag = kVoice.tag,
      .log = kVoice.log,
      .logDomain = "com.torvex.ZVAutoSetControlClient",
      .stateQueueLabel = control::kStateQueueLabel,
      .completionQueueLabel = control::kCompletionQueueLabel,
      .setupOperation = control::kSetupOperation,
      .logsSuccessfulSetup = false,
      .registerAllowlists = &control::registerSetControlAllowlists,
  });
  return channel;
}

Value request(const ControlOperation& operation, const OptionalString& atomicInstance,
              const Ref<ZVAutoAssetSetInfoControl>& parameters, Ref<Error>* error) {
  const ZVAutoAssetSetControl& client = *ZVAutoAssetSetControl::autoAssetSetControl();
  const bool isLimited = parameters && parameters->limitedToSetIdentifiers();
  const auto instance = ZVAutoAssetSetInfoInstance::initUsingClientDomain({
      .clientDomainName = std::string(client.controlClientDomainName()),
      .autoAssetSetClientName = std::string(client.controlClientName()),
      .clientProcessName = client.controlClientProcessName(),
      .clientProcessID = client.controlClientProcessID(),
      .assetSetIdentifier = isLimited ? "LIMITED_INSTANCES" : "ALL_INSTANCES",
      .atomicInstance = atomicInstance,
      .frameworkInstanceUUID = channel().frameworkInstanceUUID(),
  });
  return control::request(channel(), kVoice, operation,
                          {{"setInstance", instance}, {"setControl", parameters}}, error);
}

std::optional<Array> summary(const ControlOperation& operation, bool clearingAfter,
                             const ZVAutoAssetSetControl::Filter& setIdentifiers,
                             Ref<Error>* error) {
  const auto parameters =
      ZVAutoAssetSetInfoControl::initClearingAfter(clearingAfter, std::nullopt, setIdentifiers);
  return copyOf(request(operation, std::nullopt, parameters, error).array());
}

}  // namespace

std::optional<Array> ZVAutoAssetSetControl::knownAssetSetSummary(
    bool clearingAfter, const Filter& limitedToSetIdentifiers, Ref<Error>* error) {
  return summary(control::kKnownAssetSetSummary, clearingAfter, limitedToSetIdentifiers, error);
}

std::optional<Array> ZVAutoAssetSetControl::stagedAssetSetSummary(
    bool clearingAfter, const Filter& limitedToSetIdentifiers, Ref<Error>* error) {
  return summary(control::kStagedAssetSetSummary, clearingAfter, limitedToSetIdentifiers, error);
}

std::optional<Array> ZVAutoAssetSetControl::activeSetJobSummary(
    bool clearingAfter, const Filter& limitedToSetIdentifiers, Ref<Error>* error) {
  return summary(control::kActiveSetJobSummary, clearingAfter, limitedToSetIdentifiers, error);
}

std::optional<Array> ZVAutoAssetSetControl::scheduledSetJobSummary(
    bool clearingAfter, const Filter& limitedToSetIdentifiers, Ref<Error>* error) {
  return summary(control::kScheduledSetJobSummary, clearingAfter, limitedToSetIdentifiers, error);
}

std::optional<Array> ZVAutoAssetSetControl::lockedAssetSetSummary(
    bool clearingAfter, const Filter& limitedToSetIdentifiers, Ref<Error>* error) {
  return summary(control::kLockedAssetSetSummary, clearingAfter, limitedToSetIdentifiers, error);
}

std::optional<Array> ZVAutoAssetSetControl::assetSetsOverview(const Filter& limitedToClientDomains,
                                                              const Filter& limitedToSetIdentifiers,
                                                              Ref<Error>* error) {
  const auto parameters = ZVAutoAssetSetInfoControl::initClearingAfter(
      /*clearingAfter=*/false, limitedToClientDomains, limitedToSetIdentifiers);
  return copyOf(request(control::kAssetSetsOverview, std::nullopt, parameters, error).array());
}

Ref<ZVAutoAssetSetInstanceDescriptor> ZVAutoAssetSetControl::assetSetDescriptorInfo(
    const OptionalString& atomicInstance, Ref<Error>* error) {
  return request(control::kSetInstanceInfo, atomicInstance, nullptr, error)
      .object<ZVAutoAssetSetInstanceDescriptor>();
}

const Ref<ZVAutoAssetSetControl>& ZVAutoAssetSetControl::autoAssetSetControl() {
  static const auto& instance = *new Ref<ZVAutoAssetSetControl>(init());
  return instance;
}

Ref<ZVAutoAssetSetControl> ZVAutoAssetSetControl::init() {
  frameworkInstanceSetLogDomain();
  return Ref<ZVAutoAssetSetControl>(new ZVAutoAssetSetControl);
}

ZVAutoAssetSetControl::ZVAutoAssetSetControl()
    : processName_(processName()), processID_(processIdentifier()) {}

const Ref<Queue>& ZVAutoAssetSetControl::defaultDispatchQueue() {
  return channel().defaultDispatchQueue();
}

const Uuid& ZVAutoAssetSetControl::frameworkInstanceUUID() {
  return channel().frameworkInstanceUUID();
}

void ZVAutoAssetSetControl::frameworkInstanceSetLogDomain() {
  channel().frameworkInstanceSetLogDomain();
}

void ZVAutoAssetSetControl::connectToServerFrameworkCompletion(
    const std::function<void(Ref<Error>)>& completion) const {
  channel().connectToServerFrameworkCompletion(completion);
}

}  // namespace orvane
