/*
 * Wraps the notifications a listener has active, so that they can be encoded and summarized as one
 * record.
 */
#include "orvane/autoasset/records/info_listen.h"

#include <utility>

#include "autoasset/records/record_text.h"
#include "platform/object/text.h"

namespace orvane {

Ref<ZVAutoAssetInfoListen> ZVAutoAssetInfoListen::initWithNotifications(
    Ref<ZVAutoAssetNotifications> notifications) {
  auto listen = std::make_shared<ZVAutoAssetInfoListen>();
  listen->activeNotifications_ = std::move(notifications);
  return listen;
}

// Without notifications the summary is kAbsentText, so a null pointer is allowed here.
std::string ZVAutoAssetInfoListen::summary() const {
  return summaryOr(activeNotifications_, kAbsentText);
}

void ZVAutoAssetInfoListen::code(Coder& coder) {
  coder.field("activeNotifications", activeNotifications_);
}

}  // namespace orvane
