#pragma once

#include "orvane/platform/queue/queue.h"
#include "platform/brindle/connect_client.h"

namespace orvane::ZVAutoSyncHelpers {

/// Sends `message`, runs `reply` once on `replyQueue`, and logs how long that took. A synchronous
/// send returns only after `reply` has finished. There is no time-out and no resend. The caller
/// must not be on `replyQueue`. What `reply` logs, and the timing record, carry the caller's
/// activities and the send's own, "zv-auto-sync-helper/vyx-sync" or ".../vyx-async", in either
/// form.
void connectClientSendServerMessage(BrindleConnectClient& client,
                                    const BrindleConnectRequest& message,
                                    Ref<BrindleConnectClientProxy> proxyObject,
                                    const Ref<Queue>& replyQueue, bool isSynchronous,
                                    BrindleConnectClient::ReplyHandler reply);

}  // namespace orvane::ZVAutoSyncHelpers
