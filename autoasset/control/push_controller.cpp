#include "orvane/autoasset/control/push_controller.h"

#include <string_view>
#include <utility>

#include "autoasset/control/push_methods.h"
#include "catalogue/support/log.h"
#include "orvane/autoasset/control/push_interfaces.h"
#include "platform/ipc/remote_connection.h"

namespace orvane {
namespace {

using List = ZVPushNotificationController::List;

constexpr const char* kServiceName = "com.torvex.orvaned.push-notifications";

void logCallFailure(const Ref<Error>& error) {
  ORVANE_LOG_ERROR(pushLog(), "Error making connection to orvaned: %{public}@", error);
}

void callAndWait(const Ref<RemoteConnection>& connection, std::string_view method,
                 const RemoteArguments& arguments = {}, RemoteProxy::ReplyHandler reply = nullptr) {
  if (connection) {
    connection->synchronousProxy(logCallFailure).call(method, arguments, std::move(reply));
  }
}

void callAndReturn(const Ref<RemoteConnection>& connection, std::string_view method,
                   const RemoteArguments& arguments, RemoteProxy::ReplyHandler reply = nullptr) {
  if (connection) {
    connection->asynchronousProxy(logCallFailure).call(method, arguments, std::move(reply));
  }
}

List listIn(const RemoteArguments& reply) {
  const Array* array = reply.front().array();
  if (array == nullptr) {
    return std::nullopt;
  }
  std::vector<std::string> list;
  list.reserve(array->size());
  for (const Value& element : *array) {
    if (!element.isString()) {
      return std::nullopt;
    }
    list.emplace_back(element.text());
  }
  return list;
}

List fetchList(const Ref<RemoteConnection>& connection, std::string_view method) {
  List list;
  callAndWait(connection, method, {},
              [&list](const RemoteArguments& reply) { list = listIn(reply); });
  return list;
}

}  // namespace

const Ref<ZVPushNotificationController>& ZVPushNotificationController::sharedInstance() {
  static const auto& controller = *new Ref<ZVPushNotificationController>(init());
  return controller;
}

Ref<ZVPushNotificationController> ZVPushNotificationController::init() {
  return Ref<ZVPushNotificationController>(new ZVPushNotificationController);
}

void ZVPushNotificationController::subscribeToChannelWithIdentifier(
    const OptionalString& identifier) {
  callAndWait(serviceConnection(), push::kSubscribe, {identifier});
}

void ZVPushNotificationController::asyncSubscribeToChannelWithIdentifier(
    const OptionalString& identifier) {
  callAndReturn(serviceConnection(), push::kSubscribe, {identifier});
}

void ZVPushNotificationController::unsubscribeToChannelWithIdentifier(
    const OptionalString& identifier) {
  callAndWait(serviceConnection(), push::kUnsubscribe, {identifier});
}

void ZVPushNotificationController::asyncUnsubscribeToChannelWithIdentifier(
    const OptionalString& identifier) {
  callAndReturn(serviceConnection(), push::kUnsubscribe, {identifier});
}

void ZVPushNotificationController::unsubscribeFromAllChannels() {
  callAndWait(serviceConnection(), push::kUnsubscribeFromAll);
}

List ZVPushNotificationController::subscribedChannelIDs() {
  return fetchList(serviceConnection(), push::kListChannels);
}

void ZVPushNotificationController::subscribedChannelIDsWithCompletion(
    std::function<void(List)> completion) {
  callAndReturn(serviceConnection(), push::kListChannels, {},
                [completion = std::move(completion)](const RemoteArguments& reply) {
                  if (completion) {
                    completion(listIn(reply));
                  }
                });
}

void ZVPushNotificationController::triggerNotificationWithPayload(
    const std::optional<Dictionary>& payload) {
  callAndWait(serviceConnection(), push::kTrigger, {payload});
}

List ZVPushNotificationController::pushJobDescriptions() {
  return fetchList(serviceConnection(), push::kListJobs);
}

void ZVPushNotificationController::addSyntheticJobWithType(
    const OptionalString& assetType, const OptionalString& assetSpecifier,
    const OptionalString& matchingAssetVersion, std::int64_t triggerInterval) {
  callAndWait(serviceConnection(), push::kAddSyntheticJob,
              {assetType, assetSpecifier, matchingAssetVersion, triggerInterval});
}

void ZVPushNotificationController::didReceivePushNotificationWithInfo(
    const std::optional<Dictionary>& info) const {
  ORVANE_LOG_INFO(pushLog(), "Client received notification with info %{public}@", info);
}

Ref<RemoteConnection> ZVPushNotificationController::serviceConnection() {
  const std::lock_guard lock(serviceConnectionLock_);
  if (serviceConnection_) {
    return serviceConnection_;
  }
  serviceConnection_ = RemoteConnection::resume({
      .serviceName = kServiceName,
      .isPrivileged = true,
      .remoteInterface = ZVPushServiceInterface(),
      .exportedInterface = ZVServiceClientInterface(),
      .exportedObject =
          [weak = weak_from_this()](const RemoteInvocation& invocation) {
            if (const auto self = weak.lock()) {
              self->didReceivePushNotificationWithInfo(
                  copyOf(invocation.arguments.front().dictionary()));
            }
          },
      .interruptionHandler = [] { ORVANE_LOG_ERROR(pushLog(), "Service connection interrupted"); },
      .invalidationHandler =
          [weak = weak_from_this()] {
            // In this order, so that a call made after the log record appears connects afresh.
            if (const auto self = weak.lock()) {
              self->forgetConnection();
            }
            ORVANE_LOG_ERROR(pushLog(), "[WARNING] Service connection invalidated");
          },
  });
  if (!serviceConnection_) {
    ORVANE_LOG_ERROR(pushLog(), "Could not connect to service %{public}@", kServiceName);
  }
  return serviceConnection_;
}

void ZVPushNotificationController::forgetConnection() {
  const std::lock_guard lock(serviceConnectionLock_);
  serviceConnection_ = nullptr;
}

}  // namespace orvane
