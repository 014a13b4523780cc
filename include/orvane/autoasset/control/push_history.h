#pragma once

#include <mutex>
#include <optional>
#include <vector>

#include "orvane/autoasset/control/push_notification.h"
#include "orvane/export.h"
#include "orvane/platform/object/error.h"

namespace orvane {

/// The owner of the file that records push events, oldest first, with no cap.
///
/// The file is the truth: every reading reloads it, and every change replaces it atomically. Safe
/// on any thread. Appends through different objects or processes are for the callers to serialise.
/// Folders that are made have permissions 0755, and a new file 0644, whatever the umask.
class ORVANE_EXPORT ZVAutoAssetPushNotificationHistory final {
 public:
  static const Ref<ZVAutoAssetPushNotificationHistory>& sharedInstance();

  /// Loads the history, or creates an empty file and its folder. A failure is only logged.
  static Ref<ZVAutoAssetPushNotificationHistory> init();

  /// The `historyRepresentation()` of each event; none when the file holds no array, or is a
  /// symbolic link, which is never followed. When the file is missing it is created, and this call
  /// still gives the array that was in hand.
  std::optional<Array> notificationHistory();
  /// Replaces the array in hand, which lasts only until the file is read again.
  void setNotificationHistory(std::optional<Array> history);

  /// Appends the events that are not null. `error` is written only when there is one: a file that
  /// holds no array is left alone, and gives false without an error.
  bool addNotificationsToHistory(const std::vector<Ref<ZVAutoAssetPushNotification>>& notifications,
                                 Ref<Error>* error = nullptr);

  /// Empties the file, whatever it held. Fails when its folder is missing.
  bool clearHistoryWithError(Ref<Error>* error = nullptr);

 private:
  ZVAutoAssetPushNotificationHistory() = default;

  /// The caller holds `mutex_`, unless nobody else has the object yet.
  ORVANE_HIDDEN void loadHistory(Ref<Error>* error);

  std::mutex mutex_;
  std::optional<Array> history_;
};

}  // namespace orvane
