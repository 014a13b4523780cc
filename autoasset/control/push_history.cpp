#include "orvane/autoasset/control/push_history.h"

#include <cerrno>
#include <string>
#include <utility>

#include "catalogue/support/log.h"
#include "catalogue/support/paths.h"
#include "platform/object/text.h"
#include "platform/system/files.h"

namespace orvane {
namespace {

std::string historyFolder() {
  return appendingPathComponent(getRepositoryPath("/System/Library/DavodiD2/persisted"),
                                "PushNotificationManager");
}

std::string historyPath() {
  return appendingPathComponent(historyFolder(), "pushnotificationhistory.plist");
}

void createEmptyHistory(Ref<Error>* error) {
  ORVANE_LOG_INFO(pushLog(), "pushnotificationhistory.plist file does not exist, create it");
  if (const std::string folder = historyFolder(); !fileExists(folder)) {
    ORVANE_LOG_INFO(pushLog(), "%{public}@ doesn't exist, create it", folder);
    if (!createDirectories(folder, error)) {
      ORVANE_LOG_ERROR(pushLog(), "Error creating directory: %{public}@",
                       error != nullptr ? Value(*error) : "no error");
      return;
    }
  }
  // Readers come here too, and they do not take turns with a process that appends meanwhile.
  const bool isCreated = ensurePropertyListFile(historyPath(), Array(), error);
  ORVANE_LOG_INFO(pushLog(), "Created pushnotificationhistory.plist with result %{public}@",
                  isCreated ? "success" : "failure");
}

}  // namespace

const Ref<ZVAutoAssetPushNotificationHistory>&
ZVAutoAssetPushNotificationHistory::sharedInstance() {
  static const auto& history = *new Ref<ZVAutoAssetPushNotificationHistory>(init());
  return history;
}

Ref<ZVAutoAssetPushNotificationHistory> ZVAutoAssetPushNotificationHistory::init() {
  Ref<ZVAutoAssetPushNotificationHistory> history(new ZVAutoAssetPushNotificationHistory);
  Ref<Error> error;
  history->loadHistory(&error);
  if (error) {
    ORVANE_LOG_ERROR(pushLog(), "Error loading history: %{public}@", error);
  }
  return history;
}

std::optional<Array> ZVAutoAssetPushNotificationHistory::notificationHistory() {
  const std::lock_guard lock(mutex_);
  loadHistory(nullptr);
  return history_;
}

void ZVAutoAssetPushNotificationHistory::setNotificationHistory(std::optional<Array> history) {
  const std::lock_guard lock(mutex_);
  history_ = std::move(history);
}

bool ZVAutoAssetPushNotificationHistory::addNotificationsToHistory(
    const std::vector<Ref<ZVAutoAssetPushNotification>>& notifications, Ref<Error>* error) {
  const std::lock_guard lock(mutex_);
  // A load that has to create the file does not read it.
  loadHistory(error);
  loadHistory(nullptr);

  if (std::optional<Array> history = history_) {
    for (const auto& notification : notifications) {
      if (notification) {
        history->append(notification->historyRepresentation());
      }
    }
    if (writePropertyListFile(historyPath(), *history, error)) {
      return true;
    }
  }
  ORVANE_LOG_ERROR(pushLog(), "Error writing notifications to history: %{public}@",
                   error != nullptr ? *error : nullptr);
  return false;
}

bool ZVAutoAssetPushNotificationHistory::clearHistoryWithError(Ref<Error>* error) {
  const std::lock_guard lock(mutex_);
  return writePropertyListFile(historyPath(), Array(), error);
}

void ZVAutoAssetPushNotificationHistory::loadHistory(Ref<Error>* error) {
  // A link in the file's place may have been planted for a privileged process to read through it.
  const std::string path = historyPath();
  if (!fileExists(path, FinalLink::kNoFollow)) {
    createEmptyHistory(error);
    return;
  }
  ORVANE_LOG_INFO(pushLog(), "Reading pushnotificationhistory.plist file");
  Ref<Error> readError;
  history_ = copyOf(readPropertyListFile(path, &readError, FinalLink::kNoFollow).array());
  if (readError && readError->domain() == Error::kPosixDomain && readError->code() == ELOOP) {
    ORVANE_LOG_ERROR(pushLog(), "Not reading a symbolic link as the history: %{public}@", path);
  }
}

}  // namespace orvane
