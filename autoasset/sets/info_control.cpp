/*
 * Holds the three settings of an info control record, shows them on one line and codes them under
 * fixed names. initClearingAfter fills a new record, whose fields summary formats and code hands
 * to the coder.
 */
#include "orvane/autoasset/sets/info_control.h"

#include <utility>

#include "autoasset/records/record_text.h"
#include "orvane/platform/object/format.h"
#include "platform/object/text.h"

namespace orvane {

Ref<ZVAutoAssetSetInfoControl> ZVAutoAssetSetInfoControl::initClearingAfter(
    bool clearingAfter, Filter limitedToClientDomains, Filter limitedToSetIdentifiers) {
  auto control = std::make_shared<ZVAutoAssetSetInfoControl>();
  control->clearingAfter_ = clearingAfter;
  control->limitedToClientDomains_ = std::move(limitedToClientDomains);
  control->limitedToSetIdentifiers_ = std::move(limitedToSetIdentifiers);
  return control;
}

std::string ZVAutoAssetSetInfoControl::summary() const {
  return formatText("clearingAfter:%@, limitedToClientDomains:%@ limitedToSetIdentifiers:%@",
                    yOrN(clearingAfter_), namesOrN(limitedToClientDomains_),
                    namesOrN(limitedToSetIdentifiers_));
}

void ZVAutoAssetSetInfoControl::code(Coder& coder) {
  // The keys are strings of their own, apart from the member names, so a member can be renamed
  // without changing the coded form.
  coder.field("clearingAfter", clearingAfter_);
  coder.field("limitedToClientDomains", limitedToClientDomains_);
  coder.field("limitedToSetIdentifiers", limitedToSetIdentifiers_);
}

}  // namespace orvane
