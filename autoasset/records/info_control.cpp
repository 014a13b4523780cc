/*
 * Holds the options of a control request and gives them as text or to a coder. The three narrower
 * factories each fill in only the fields of their own purpose and pass through
 * initClearingAfter(), the one place where an object is made. The simulated operation and its end
 * are named through two tables, which summary() uses too.
 */
#include "orvane/autoasset/records/info_control.h"

#include <utility>

#include "autoasset/records/code_names.h"
#include "autoasset/records/record_text.h"
#include "orvane/platform/object/format.h"
#include "platform/object/text.h"

namespace orvane {
namespace {

// An operation without a row here is shown as "UNKNOWN", the default of nameOfCode().
constexpr CodeName kOperationNames[] = {
    {ZVAutoAssetSimulateNone, "NONE"},
    {ZVAutoAssetSimulateSuspendCatalogRequest, "SUSPEND_CATALOG_REQUEST"},
    {ZVAutoAssetSimulateSuspendAssetStartDownload, "SUSPEND_ASSET_START_DOWNLOAD"},
    {ZVAutoAssetSimulateSuspendBoostRequest, "SUSPEND_BOOST_REQUEST"},
    {ZVAutoAssetSimulateSuspendCancelTrigger, "SUSPEND_CANCEL_TRIGGER"},
    {ZVAutoAssetSimulateFailPatchDownload, "FAIL_PATCH_DOWNLOAD"},
    {ZVAutoAssetSimulatePostponeJobFinished, "POSTPONE_JOB_FINISHED"},
    {ZVAutoAssetSimulateObserverUp, "OBSERVER_UP"},
    {ZVAutoAssetSimulateObserverDown, "OBSERVER_DOWN"},
    {ZVAutoAssetSimulateFailAssetDownload, "FAIL_ASSET_DOWNLOAD"},
};

constexpr CodeName kEndNames[] = {
    {ZVAutoAssetSimulateEndNone, "NONE"},
    {ZVAutoAssetSimulateEndClientRequest, "CLIENT_REQUEST"},
};

}  // namespace

// Takes the whole set of fields, so a caller can combine options that the narrower factories set
// separately.
Ref<ZVAutoAssetInfoControl> ZVAutoAssetInfoControl::initClearingAfter(Fields fields) {
  auto control = std::make_shared<ZVAutoAssetInfoControl>();
  control->fields_ = std::move(fields);
  return control;
}

Ref<ZVAutoAssetInfoControl> ZVAutoAssetInfoControl::initForcingUnlock(bool forceUnlock) {
  return initClearingAfter({.forceUnlock = forceUnlock});
}

// The fields not named here, such as forceUnlock and the simulation pair, keep the defaults that
// Fields gives them. Designated initializers must follow the order in which Fields declares its
// members, or the code does not compile.
Ref<ZVAutoAssetInfoControl> ZVAutoAssetInfoControl::initWithVolumeToReclaim(
    OptionalString volume, std::int32_t urgency, std::int64_t targetingPurgeAmount) {
  return initClearingAfter({.volumeToReclaim = std::move(volume),
                            .purgewellUrgency = urgency,
                            .targetingPurgeAmount = targetingPurgeAmount});
}

Ref<ZVAutoAssetInfoControl> ZVAutoAssetInfoControl::initForSimulateOperation(
    ZVAutoAssetSimulateOperation operation, ZVAutoAssetSimulateEnd end) {
  return initClearingAfter({.simulateOperation = operation, .simulateEnd = end});
}

// Takes a plain integer, not the enumeration, so that a number with no enumerator can be named as
// well; it comes out as "UNKNOWN".
std::string_view ZVAutoAssetInfoControl::nameOfSimulateOperation(std::int64_t operation) {
  return nameOfCode(kOperationNames, operation);
}

std::string_view ZVAutoAssetInfoControl::nameOfSimulateEnd(std::int64_t end) {
  return nameOfCode(kEndNames, end);
}

// The arguments are matched to the format by position, so a new field needs its placeholder and
// its argument at the same place in both lists.
std::string ZVAutoAssetInfoControl::summary() const {
  return formatText(
      "clearingAfter:%@, forceUnlock:%@, limitedToAssetTypes:%@, volumeToReclaim:%@, purgewellUrgency:%d, targetingPurgeAmount:%lld, simulateOperation:%@, simulateEnd:%@",
      yOrN(clearingAfter()), yOrN(forceUnlock()), namesOrN(limitedToAssetTypes()),
      orN(volumeToReclaim()), purgewellUrgency(), targetingPurgeAmount(),
      nameOfSimulateOperation(simulateOperation()), nameOfSimulateEnd(simulateEnd()));
}

// The same calls serve encoding and decoding. The key strings are thus part of the encoded form,
// and both sides of a connection must agree on them.
void ZVAutoAssetInfoControl::code(Coder& coder) {
  coder.field("clearingAfter", fields_.clearingAfter);
  coder.field("forceUnlock", fields_.forceUnlock);
  coder.field("limitedToAssetTypes", fields_.limitedToAssetTypes);
  coder.field("volumeToReclaim", fields_.volumeToReclaim);
  coder.field("purgewellUrgency", fields_.purgewellUrgency);
  coder.field("targetingPurgeAmount", fields_.targetingPurgeAmount);
  coder.field("simulateOperation", fields_.simulateOperation);
  coder.field("simulateEnd", fields_.simulateEnd);
}

}  // namespace orvane
