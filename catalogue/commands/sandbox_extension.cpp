#include <set>
#include <string>

#include "catalogue/channel/queues.h"
#include "catalogue/channel/send.h"
#include "catalogue/support/log.h"
#include "orvane/catalogue/commands/asset_commands.h"
#include "platform/system/sandbox.h"

namespace orvane {
namespace {

/// The asset types whose extension has been consumed. It belongs to the internal state queue.
std::set<std::string>& _getSandboxExtensions() {
  static auto& types = *new std::set<std::string>;
  return types;
}

}  // namespace

void _ZVensureExtension(const OptionalString& assetType) {
  if (!assetType) {
    ORVANE_LOG_INFO(catalogueLog(), "Attempting to get sandbox extension for a nil asset type");
    return;
  }
  Queue& stateQueue = *_getClientInternalStateQueue();
  if (stateQueue.sync([&] { return _getSandboxExtensions().contains(*assetType); })) {
    return;
  }

  const auto [result, reply] =
      sendSync(makeRequest(ZV_GET_SANDBOX_EXTENSION, {{"AssetType", assetType}}), "getLocalUrl");
  const OptionalString token = reply["sandboxExtensionKey"].string();
  if (result != ZVOperationSuccessful) {
    ORVANE_LOG_INFO(catalogueLog(), "Extension failure server side");
  } else if (!token) {
    ORVANE_LOG_INFO(catalogueLog(), "extension present");
  } else if (consumeSandboxToken(*token) != 0) {
    ORVANE_LOG_ERROR(catalogueLog(), "unable to consume sandbox extension");
  } else {
    ORVANE_LOG_INFO(catalogueLog(), "Consumed extension");
    stateQueue.sync([&] { _getSandboxExtensions().insert(*assetType); });
  }
}

}  // namespace orvane
