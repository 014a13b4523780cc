#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "orvane/catalogue/channel/progress.h"
#include "orvane/platform/object/value.h"
#include "orvane/platform/queue/queue.h"

namespace orvane {

/// The key of a download's callbacks. The daemon forms the same text for its progress events.
std::string taskDescriptorForDownload(const OptionalString& assetType,
                                      const OptionalString& assetId, const Value& purpose);

/// The progress callbacks of all downloads, by task descriptor. Every member may be called from any
/// thread and does its work on the registry's queue, where the callbacks run too.
class ProgressRegistry {
 public:
  using Callbacks = ZVProgressHandler::CallBackArray;

  explicit ProgressRegistry(std::string queueLabel)
      : progressQueue_(Queue::serial(std::move(queueLabel))) {}

  /// @name These return at once
  /// @{
  void attachProgressHandler(std::string taskDescriptor, ZVProgressCallback callBack);
  void removeProgressHandler(std::string taskDescriptor);
  void notifyClientsOfProgress(Dictionary event);
  /// @}

  /// @name These wait for the queue, so a callback must not call them
  /// @{
  Callbacks progressCallbacks(const std::string& taskDescriptor);
  /// Adds, in order, those that are not registered.
  void restoreProgressCallbacks(const Callbacks& callbacks, const std::string& taskDescriptor);
  /// @}

 private:
  void deliver(const Dictionary& event) const;

  const Ref<Queue> progressQueue_;
  std::map<std::string, ZVProgressHandler, std::less<>> progressHandlers_;
};

}  // namespace orvane
