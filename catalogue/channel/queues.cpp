#include "catalogue/channel/queues.h"

namespace orvane {

const Ref<Queue>& _getClientCallbackQueue() {
  static const auto& queue = *new Ref<Queue>(Queue::serial("com.torvex.Orvane.client.callback"));
  return queue;
}

const Ref<Queue>& _getClientInternalStateQueue() {
  static const auto& queue = *new Ref<Queue>(Queue::serial("com.torvex.Orvane.client.state"));
  return queue;
}

const Ref<Queue>& getRetryVyxDelayQueue() {
  static const auto& queue =
      *new Ref<Queue>(Queue::serial("com.torvex.Orvane.retryClientCommsVyxDelay"));
  return queue;
}

}  // namespace orvane
