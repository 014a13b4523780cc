#include "autoasset/records/send_routine.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "catalogue/support/log.h"
#include "orvane/catalogue/support/ticks.h"
#include "platform/log/activity.h"
#include "platform/queue/clock.h"

namespace orvane::ZVAutoSyncHelpers {
namespace {

constexpr double kSlowExchangeSeconds = 3.0;

constexpr std::string_view kSynchronousActivity = "zv-auto-sync-helper/vyx-sync";
constexpr std::string_view kAsynchronousActivity = "zv-auto-sync-helper/vyx-async";

/// Runs `reply` on `replyQueue` and logs how long the exchange took.
void replyTimed(Queue& replyQueue, const BrindleConnectClient::ReplyHandler& reply,
                std::uint64_t sent, std::optional<BrindleConnectMessage> response,
                Ref<Error> error) {
  const std::uint64_t answered = monotonicTicks();
  replyQueue.sync([&] {
    const std::uint64_t started = monotonicTicks();
    reply(std::move(response), std::move(error));
    const std::uint64_t finished = monotonicTicks();

    const double total = ZVConvertTicksToSeconds(finished - sent);
    const LogLevel level = total < kSlowExchangeSeconds ? LogLevel::kInfo : LogLevel::kError;
    ORVANE_LOG(_ZVClientLog("DEFAULT"), level,
               "zv-auto-sync-helper/vyx-sync total=%.3f (vyx=%.3f, queue=%.3f, reply=%.3f)", total,
               ZVConvertTicksToSeconds(answered - sent),
               ZVConvertTicksToSeconds(started - answered),
               ZVConvertTicksToSeconds(finished - started));
  });
}

}  // namespace

void connectClientSendServerMessage(BrindleConnectClient& client,
                                    const BrindleConnectRequest& message,
                                    Ref<BrindleConnectClientProxy> proxyObject,
                                    const Ref<Queue>& replyQueue, bool isSynchronous,
                                    BrindleConnectClient::ReplyHandler reply) {
  replyQueue->assertNotCurrent();
  const std::uint64_t sent = monotonicTicks();

  if (isSynchronous) {
    const LogActivity activity(kSynchronousActivity);
    Ref<Error> error;
    auto response =
        client.connectClientSendSynchronousServerMessage(message, std::move(proxyObject), &error);
    replyTimed(*replyQueue, reply, sent, std::move(response), std::move(error));
    return;
  }

  // The reply arrives on another thread, which takes up the sender's activities for it.
  auto resumed = [outer = LogActivity::current(), replyQueue, reply = std::move(reply), sent](
                     std::optional<BrindleConnectMessage> response, Ref<Error> error) {
    const LogActivity sender(outer);
    const LogActivity activity(kAsynchronousActivity);
    replyTimed(*replyQueue, reply, sent, std::move(response), std::move(error));
  };
  const LogActivity activity(kAsynchronousActivity);
  client.connectClientSendServerMessage(message, std::move(proxyObject), std::move(resumed));
}

}  // namespace orvane::ZVAutoSyncHelpers
