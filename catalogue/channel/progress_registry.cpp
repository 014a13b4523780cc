#include "catalogue/channel/progress_registry.h"

#include <algorithm>

#include "catalogue/support/log.h"
#include "catalogue/support/naming.h"
#include "platform/object/text.h"

namespace orvane {

std::string taskDescriptorForDownload(const OptionalString& assetType,
                                      const OptionalString& assetId, const Value& purpose) {
  return assembleTaskDescriptorWithPurpose(normalizedAssetType(assetType), assetId, purpose);
}

void ProgressRegistry::attachProgressHandler(std::string taskDescriptor,
                                             ZVProgressCallback callBack) {
  progressQueue_->async(
      [this, key = std::move(taskDescriptor), callBack = std::move(callBack)]() mutable {
        progressHandlers_[std::move(key)].addCallBack(std::move(callBack));
      });
}

void ProgressRegistry::removeProgressHandler(std::string taskDescriptor) {
  progressQueue_->async([this, key = std::move(taskDescriptor)] { progressHandlers_.erase(key); });
}

void ProgressRegistry::notifyClientsOfProgress(Dictionary event) {
  progressQueue_->async([this, event = std::move(event)] { deliver(event); });
}

ProgressRegistry::Callbacks ProgressRegistry::progressCallbacks(const std::string& taskDescriptor) {
  return progressQueue_->sync([&] {
    const auto found = progressHandlers_.find(taskDescriptor);
    return found != progressHandlers_.end() ? found->second.callBackArray() : Callbacks();
  });
}

void ProgressRegistry::restoreProgressCallbacks(const Callbacks& callbacks,
                                                const std::string& taskDescriptor) {
  progressQueue_->sync([&] {
    for (const auto& callback : callbacks) {
      Callbacks& registered = progressHandlers_[taskDescriptor].callBackArray_;
      if (std::ranges::find(registered, callback) == registered.end()) {
        registered.push_back(callback);
      }
    }
  });
}

void ProgressRegistry::deliver(const Dictionary& event) const {
  const Value& taskDescriptor = event["taskDescriptor"];
  if (!taskDescriptor.isString()) {
    ORVANE_LOG_INFO(catalogueLog(),
                    "Skipping progress notification for empty task descriptor char");
    return;
  }
  const auto found = progressHandlers_.find(taskDescriptor.text());
  if (found == progressHandlers_.end()) {
    return;
  }

  const Ref<ZVProgressNotification> notification = ZVProgressNotification::init();
  notification->isStalled = event["IsStalled"].boolValue();
  notification->totalExpected = event["TotalExpected"].integerValue();
  notification->totalWritten = event["totalWritten"].integerValue();
  notification->expectedTimeRemaining = event["TimeEstimate"].doubleValue();
  if (const Value& task = event["TaskID"]; isAscii(task.text())) {
    notification->taskDescription = task.string();
  }
  for (const auto& callback : found->second.callBackArray()) {
    (*callback)(notification);
  }
}

}  // namespace orvane
