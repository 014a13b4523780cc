#pragma once

#include "orvane/catalogue/channel/message.h"
#include "orvane/platform/queue/queue.h"

namespace orvane {

/// Guards the list of consumed sandbox extensions.
const Ref<Queue>& _getClientInternalStateQueue();

/// Runs the delayed resends of asset downloads and of the software lookup.
const Ref<Queue>& getRetryVyxDelayQueue();

}  // namespace orvane
