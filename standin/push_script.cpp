/*
 * Serves remote calls about push channels and answers each with one reply or one failure. A
 * trigger is called back on its own client before the reply, while the other methods change or
 * list one set of channels under a mutex.
 */
#include "standin/push_script.h"

#include "autoasset/control/push_methods.h"
#include "orvane/autoasset/control/push_interfaces.h"
#include "standin/answer.h"

namespace orvane::standin {

PushScript::PushScript() : interface_(ZVPushServiceInterface()) {}

void PushScript::operator()(const Request& request) {
  const RemoteCall call(request, interface_);
  if (call.refusal()) {
    call.fail(call.refusal());
  } else if (call.method() == push::kTrigger) {
    call.callClient(push::kDidReceive, call.arguments());
    call.reply();
  } else if (const auto reply = changeOrListChannels(call)) {
    call.reply(*reply);
  } else {
    call.fail(notServed(call.method()).error);
  }
}

std::optional<RemoteArguments> PushScript::changeOrListChannels(const RemoteCall& call) {
  RemoteArguments reply;
  const std::lock_guard lock(mutex_);
  // A subscription whose argument is not a string matches no branch and is refused as not served.
  if (call.method() == push::kSubscribe && call.arguments()[0].isString()) {
    // The set keeps a repeated channel once, so a single unsubscription removes it.
    channels_.insert(call.arguments()[0]);
  } else if (call.method() == push::kUnsubscribe) {
    channels_.erase(call.arguments()[0]);
  } else if (call.method() == push::kUnsubscribeFromAll) {
    channels_.clear();
  } else if (call.method() == push::kListChannels) {
    // The list is one argument, an array; the changes above reply with none.
    reply.emplace_back(std::vector<Value>(channels_.begin(), channels_.end()));
  } else {
    return std::nullopt;
  }
  return reply;
}

}  // namespace orvane::standin
