#pragma once

#include "orvane/export.h"
#include "orvane/platform/object/error.h"

namespace orvane {

class ZVAutoAssetControlStatistics;
class ZVAutoAssetSetInstanceDescriptor;

namespace test {

/// Catalogue, single assets, sets, the two control clients and push: each has its own socket.
inline constexpr int kChannelCount = 6;

/// What the host program can have its plug-in do.
struct Plugin {
  /// Starts a request of each client that has asynchronous ones, and leaves none of the plug-in's
  /// code in use.
  void (*startRequests)();
  /// Makes every kind of request from every kind of callback. Throws unless all succeed.
  void (*nestRequests)();

  /// @name The library's own functions
  /// The control clients only block, and a thread can do so in these while the plug-in is unloaded.
  /// @{
  Ref<ZVAutoAssetControlStatistics> (*controlStatistics)(bool, Ref<Error>*);
  Ref<ZVAutoAssetSetInstanceDescriptor> (*assetSetDescriptorInfo)(const OptionalString&,
                                                                  Ref<Error>*);
  /// @}
};

extern "C" ORVANE_EXPORT const Plugin kPlugin;

}  // namespace test
}  // namespace orvane
