#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "orvane/export.h"
#include "orvane/platform/object/value.h"

namespace orvane {

class RemoteConnection;

/// The client of the daemon's push service, which keeps the device's channel subscriptions and the
/// jobs that wait for a trigger. Safe on any thread.
///
/// Arguments go out unchecked. A call blocks, without a time-out, until the service has handled it,
/// unless its name says otherwise or it takes a completion. Failures are reported only in the log.
/// A completion must not throw: an exception that leaves one finds no handler on the library's
/// thread, and std::terminate ends the process. The connection is privileged: a service that is not
/// run by root (or, under `ORVANE_ROOT`, by the caller's own user) counts as absent.
class ORVANE_EXPORT ZVPushNotificationController final
    : public std::enable_shared_from_this<ZVPushNotificationController> {
 public:
  /// None when the call failed, or its reply carried no array of strings.
  using List = std::optional<std::vector<std::string>>;

  static const Ref<ZVPushNotificationController>& sharedInstance();
  /// A controller with a connection of its own, which its first call makes.
  static Ref<ZVPushNotificationController> init();

  void subscribeToChannelWithIdentifier(const OptionalString& identifier);
  void asyncSubscribeToChannelWithIdentifier(const OptionalString& identifier);
  void unsubscribeToChannelWithIdentifier(const OptionalString& identifier);
  void asyncUnsubscribeToChannelWithIdentifier(const OptionalString& identifier);
  void unsubscribeFromAllChannels();

  List subscribedChannelIDs();
  /// `completion` runs on the connection's queue, and not at all when the call fails.
  void subscribedChannelIDsWithCompletion(std::function<void(List)> completion);

  /// The service accepts dictionaries, arrays, strings, numbers, dates and errors in `payload`.
  void triggerNotificationWithPayload(const std::optional<Dictionary>& payload);

  /// One text for each job that awaits its trigger.
  List pushJobDescriptions();
  void addSyntheticJobWithType(const OptionalString& assetType,
                               const OptionalString& assetSpecifier,
                               const OptionalString& matchingAssetVersion,
                               std::int64_t triggerInterval);

  /// Called by the service. It only logs, and adds nothing to the push history.
  void didReceivePushNotificationWithInfo(const std::optional<Dictionary>& info) const;

 private:
  ZVPushNotificationController() = default;

  /// Makes the connection if there is none. Null when it cannot be made.
  ORVANE_HIDDEN Ref<RemoteConnection> serviceConnection();
  ORVANE_HIDDEN void forgetConnection();

  std::mutex serviceConnectionLock_;
  Ref<RemoteConnection> serviceConnection_;
};

}  // namespace orvane
