/*
 * Holds what a client wants from an asset request: a category or a policy, a reason, two wait
 * limits and whether progress is to be reported. The summary opens with the text that leadText()
 * chooses from the first three, followed by the waits and the progress flag.
 */
#include "orvane/autoasset/records/info_desire.h"

#include <utility>

#include "autoasset/records/record_text.h"
#include "orvane/platform/object/format.h"
#include "platform/object/text.h"

namespace orvane {
namespace {

std::string leadText(const OptionalString& category, const Ref<ZVAutoAssetPolicy>& policy,
                     const OptionalString& reason) {
  // With neither category nor policy the reason stands alone, without a bar: "boot" gives "boot",
  // and no reason gives "byPolicy".
  if (!category && !policy) {
    return reason.value_or("byPolicy");
  }
  std::string text;
  if (category) {
    text += formatText("categ:%@", category);
  }
  if (policy) {
    text += formatText("policy:%@", policy->summary());
  }
  // The early return above ensures that text already holds something, so the bar always separates
  // two parts: category "A" with reason "boot" gives "categ:A|boot".
  if (reason) {
    text += formatText("|%@", reason);
  }
  return text;
}

}  // namespace

Ref<ZVAutoAssetInfoDesire> ZVAutoAssetInfoDesire::initWithDesiredCategory(Fields fields) {
  auto desire = std::make_shared<ZVAutoAssetInfoDesire>();
  desire->fields_ = std::move(fields);
  return desire;
}

std::string ZVAutoAssetInfoDesire::summary() const {
  return formatText("%@|checkSecs:%@,lockSecs:%@,prog:%@",
                    leadText(updateCategoryDesiredByClient(), clientAssetPolicy(), desireReason()),
                    waitText(checkWaitTimeoutSecs()), waitText(lockWaitTimeoutSecs()),
                    yOrN(downloadProgressDesired()));
}

void ZVAutoAssetInfoDesire::code(Coder& coder) {
  coder.field("updateCategoryDesiredByClient", fields_.updateCategoryDesiredByClient);
  coder.field("clientAssetPolicy", fields_.clientAssetPolicy);
  coder.field("checkWaitTimeoutSecs", fields_.checkWaitTimeoutSecs);
  coder.field("desireReason", fields_.desireReason);
  coder.field("lockWaitTimeoutSecs", fields_.lockWaitTimeoutSecs);
  coder.field("downloadProgressDesired", fields_.downloadProgressDesired);
}

}  // namespace orvane
