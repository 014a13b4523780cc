#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "orvane/export.h"
#include "orvane/platform/object/object.h"

namespace orvane {

/// One report on a download. All callbacks of the download are handed the same object.
class ORVANE_EXPORT ZVProgressNotification final {
 public:
  bool isStalled = false;
  std::int64_t totalExpected = 0;    ///< bytes
  std::int64_t totalWritten = 0;     ///< bytes
  double expectedTimeRemaining = 0;  ///< seconds, as the daemon estimates
  OptionalString taskDescription;    ///< the daemon's name for the task

  static Ref<ZVProgressNotification> init();
};

/// Runs on the library's serial progress queue, for every report. It must not start an asset
/// download, since that may wait for the same queue. Completions run on another queue, so the last
/// reports may come after that of their download. It must not throw: an exception that leaves it
/// finds no handler on the library's thread, and std::terminate ends the process.
using ZVProgressCallback = std::function<void(const Ref<ZVProgressNotification>&)>;

/// The callbacks of one download, in the order they were added. One thread at a time may use it.
class ORVANE_EXPORT ZVProgressHandler final {
 public:
  /// Each callback that was added has an identity of its own.
  using CallBackArray = std::vector<Ref<const ZVProgressCallback>>;

  /// Kept for the client. Delivery does not look at it.
  std::uint64_t notificationInterval = 1;

  static Ref<ZVProgressHandler> initWithCallBack(ZVProgressCallback callBack);

  /// Ignores an empty callback.
  void addCallBack(ZVProgressCallback callBack);

  const CallBackArray& callBackArray() const { return callBackArray_; }

 private:
  friend class ProgressRegistry;

  CallBackArray callBackArray_;
};

}  // namespace orvane
