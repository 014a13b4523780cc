/*
 * Holds what a client desires of an asset set, with its policy, reason, waits and flags kept
 * together in one Fields value. initForClientAssetSetPolicy moves that value in, summary reads it
 * through accessors and code passes its members to the coder.
 */
#include "orvane/autoasset/sets/info_desire.h"

#include <utility>

#include "autoasset/records/record_text.h"
#include "orvane/platform/object/format.h"
#include "platform/object/text.h"

namespace orvane {

Ref<ZVAutoAssetSetInfoDesire> ZVAutoAssetSetInfoDesire::initForClientAssetSetPolicy(Fields fields) {
  auto record = std::make_shared<ZVAutoAssetSetInfoDesire>();
  record->fields_ = std::move(fields);
  return record;
}

std::string ZVAutoAssetSetInfoDesire::summary() const {
  // One of the two being set is enough to bring out both labels: a reason "r" without a policy
  // gives "clientAssetSetPolicy:N|desireReason:r". With neither, the head is just "byPolicy".
  const std::string head =
      clientAssetSetPolicy() || desireReason()
          ? formatText("clientAssetSetPolicy:%@|desireReason:%@",
                       summaryOr(clientAssetSetPolicy(), "N"), orN(desireReason()))
          : "byPolicy";
  // Each wait part brings its own trailing comma and progressDesired follows directly, so two
  // waits, one or none join without further separators.
  std::string waits;
  if (checkWaitTimeoutSecs() != kWaitNotApplicable) {
    waits += formatText("checkSecs:%@,", waitText(checkWaitTimeoutSecs()));
  }
  if (lockWaitTimeoutSecs() != kWaitNotApplicable) {
    // The lock wait has a second special value, which gets its own text instead of going through
    // waitText.
    waits += formatText("lockSecs:%@,", lockWaitTimeoutSecs() == kWaitNoneNotPersisted
                                            ? "NO_WAIT_NOT_PERSISTED"
                                            : waitText(lockWaitTimeoutSecs()));
  }
  return formatText("%@|awaitDowload:%@|%@progressDesired:%@", head,
                    yOrN(awaitDownloadingOfDiscovered()), waits, yOrN(downloadProgressDesired()));
}

void ZVAutoAssetSetInfoDesire::code(Coder& coder) {
  coder.field("clientAssetSetPolicy", fields_.clientAssetSetPolicy);
  coder.field("desireReason", fields_.desireReason);
  coder.field("awaitDownloadingOfDiscovered", fields_.awaitDownloadingOfDiscovered);
  coder.field("checkWaitTimeoutSecs", fields_.checkWaitTimeoutSecs);
  coder.field("lockWaitTimeoutSecs", fields_.lockWaitTimeoutSecs);
  coder.field("downloadProgressDesired", fields_.downloadProgressDesired);
}

}  // namespace orvane
