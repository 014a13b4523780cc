#pragma once

#include <functional>
#include <string>

#include "orvane/autoasset/records/error.h"
#include "orvane/autoasset/records/notifications.h"
#include "orvane/autoasset/records/selector.h"
#include "orvane/autoasset/records/status.h"
#include "orvane/export.h"
#include "orvane/platform/object/record.h"
#include "orvane/platform/queue/queue.h"

namespace orvane {

/// The interface for hearing of changes in one auto asset's status. This version does not offer
/// that: nothing is sent, and every operation fails with ZVAutoAssetErrorNotImplemented. Its
/// archive is empty, so a decoded monitor has no name, selector, callback or queue. A completion
/// must not throw: an exception that leaves one finds no handler on the library's thread, and
/// std::terminate ends the process.
class ORVANE_EXPORT ZVAutoAssetMonitor final : public Record<ZVAutoAssetMonitor> {
 public:
  using StatusChangeCallback = std::function<void(
      Ref<ZVAutoAssetSelector>, Ref<ZVAutoAssetNotifications>, Ref<ZVAutoAssetStatus>)>;
  /// Runs on Queue::concurrent(), with the monitor's selector and notifications that are all off.
  using Completion =
      std::function<void(Ref<ZVAutoAssetSelector>, Ref<ZVAutoAssetNotifications>, Ref<Error>)>;

  /// It is never called.
  StatusChangeCallback statusChangeNotificationBlock;

  /// Checks nothing and does not fail. Without a queue, the monitor takes defaultDispatchQueue().
  static Ref<ZVAutoAssetMonitor> initForClientName(OptionalString clientName,
                                                   Ref<ZVAutoAssetSelector> selector,
                                                   Ref<Queue> notificationQueue, Ref<Error>* error,
                                                   StatusChangeCallback statusChanges);
  static Ref<ZVAutoAssetMonitor> initForClientName(OptionalString clientName,
                                                   Ref<ZVAutoAssetSelector> selector,
                                                   Ref<Error>* error,
                                                   StatusChangeCallback statusChanges);

  static const Ref<Queue>& defaultDispatchQueue();

  const OptionalString& autoAssetClientName() const { return clientName_; }
  const Ref<ZVAutoAssetSelector>& assetSelector() const { return selector_; }
  const Ref<Queue>& notificationDispatchQueue() const { return notificationQueue_; }

  void registerForNotifications(Completion completion) const;
  void registerForNotifications(const Ref<ZVAutoAssetNotifications>& kinds,
                                Completion completion) const;
  void cancelRegistration(Completion completion) const;

  Ref<Error> registerForNotificationsSync() const;
  Ref<Error> registerForNotificationsSync(const Ref<ZVAutoAssetNotifications>& kinds) const;
  Ref<Error> cancelRegistrationSync() const;

  std::string summary() const;
  std::string description() const override;

 private:
  void code(Coder& /*coder*/) override {}

  OptionalString clientName_;
  Ref<ZVAutoAssetSelector> selector_;
  Ref<Queue> notificationQueue_;
};

}  // namespace orvane
