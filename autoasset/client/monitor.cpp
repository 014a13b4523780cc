#include "orvane/autoasset/client/monitor.h"

#include <utility>

#include "orvane/autoasset/records/error.h"
#include "platform/queue/dispatch.h"

namespace orvane {
namespace {

Ref<Error> notImplemented(const char* operation) {
  return ZVAutoAssetError::buildError(ZVAutoAssetErrorNotImplemented, operation, nullptr,
                                      "ZVAutoAsset-under-development");
}

void decline(const ZVAutoAssetMonitor& monitor, const char* operation,
             ZVAutoAssetMonitor::Completion completion) {
  post(*Queue::concurrent(), std::move(completion), monitor.assetSelector(),
       ZVAutoAssetNotifications::init(), notImplemented(operation));
}

}  // namespace

Ref<ZVAutoAssetMonitor> ZVAutoAssetMonitor::initForClientName(OptionalString clientName,
                                                              Ref<ZVAutoAssetSelector> selector,
                                                              Ref<Queue> notificationQueue,
                                                              Ref<Error>* error,
                                                              StatusChangeCallback statusChanges) {
  auto monitor = std::make_shared<ZVAutoAssetMonitor>();
  monitor->clientName_ = std::move(clientName);
  monitor->selector_ = std::move(selector);
  monitor->statusChangeNotificationBlock = std::move(statusChanges);
  monitor->notificationQueue_ = std::move(notificationQueue);
  if (!monitor->notificationQueue_) {
    monitor->notificationQueue_ = defaultDispatchQueue();
  }
  setOut(error, nullptr);
  return monitor;
}

Ref<ZVAutoAssetMonitor> ZVAutoAssetMonitor::initForClientName(OptionalString clientName,
                                                              Ref<ZVAutoAssetSelector> selector,
                                                              Ref<Error>* error,
                                                              StatusChangeCallback statusChanges) {
  return initForClientName(std::move(clientName), std::move(selector), nullptr, error,
                           std::move(statusChanges));
}

const Ref<Queue>& ZVAutoAssetMonitor::defaultDispatchQueue() {
  static const auto& queue =
      *new Ref<Queue>(Queue::serial("com.torvex.Orvane.framework.autoassetmonitor"));
  return queue;
}

void ZVAutoAssetMonitor::registerForNotifications(Completion completion) const {
  decline(*this, "auto-monitor(registerForNotifications)", std::move(completion));
}

void ZVAutoAssetMonitor::registerForNotifications(const Ref<ZVAutoAssetNotifications>& /*kinds*/,
                                                  Completion completion) const {
  decline(*this, "auto-monitor(registerForNotifications:)", std::move(completion));
}

void ZVAutoAssetMonitor::cancelRegistration(Completion completion) const {
  decline(*this, "auto-monitor(cancelRegistration:)", std::move(completion));
}

Ref<Error> ZVAutoAssetMonitor::registerForNotificationsSync() const {
  return notImplemented("auto-monitor(registerForNotificationsSync)");
}

Ref<Error> ZVAutoAssetMonitor::registerForNotificationsSync(
    const Ref<ZVAutoAssetNotifications>& /*kinds*/) const {
  return notImplemented("auto-monitor(registerForNotificationsSync:)");
}

Ref<Error> ZVAutoAssetMonitor::cancelRegistrationSync() const {
  return notImplemented("auto-monitor(cancelRegistrationSync)");
}

std::string ZVAutoAssetMonitor::summary() const {
  return "ZVAutoAssetMonitor SPI:summary not-yet-implemented";
}

std::string ZVAutoAssetMonitor::description() const {
  return "ZVAutoAssetMonitor SPI:description not-yet-implemented";
}

}  // namespace orvane
