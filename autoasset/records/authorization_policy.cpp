#include "autoasset/records/authorization_policy.h"

#include <algorithm>
#include <mutex>

#include "catalogue/support/log.h"
#include "platform/brindle/support.h"
#include "platform/object/text.h"
#include "platform/system/sandbox.h"

namespace orvane {
namespace {

struct ConsumedPaths {
  std::mutex mutex;
  std::vector<std::string> paths;
};

ConsumedPaths& consumedPaths() {
  static auto& consumed = *new ConsumedPaths;
  return consumed;
}

}  // namespace

bool ZVAutoAssetAuthorizationPolicy::consumeSandboxExtension(const OptionalString& token,
                                                             const OptionalString& path) {
  auto& [mutex, paths] = consumedPaths();
  const std::lock_guard lock(mutex);
  if (path && std::ranges::find(paths, *path) != paths.end()) {
    ORVANE_LOG_INFO(
        autoAssetLog(),
        "{ZVAutoAssetAuthorizationPolicy}(consumeSandboxExtensionFromMessage) found existing consumed sandbox extension for path %{public}@",
        path);
  } else if (!token) {
    ORVANE_LOG_ERROR(
        autoAssetLog(),
        "{ZVAutoAssetAuthorizationPolicy}(consumeSandboxExtensionFromMessage) unable to consume sandbox extension as there is no extension available for path %{public}@",
        path);
  } else if (const int errorNumber = consumeSandboxToken(*token); errorNumber != 0) {
    ORVANE_LOG_ERROR(
        autoAssetLog(),
        "{ZVAutoAssetAuthorizationPolicy}(consumeSandboxExtensionFromMessage) unable to consume sandbox extension with errno %{public}s (%d) for path %{public}@",
        errnoText(errorNumber), errorNumber, path);
  } else {
    ORVANE_LOG_INFO(
        autoAssetLog(),
        "{ZVAutoAssetAuthorizationPolicy}(consumeSandboxExtensionFromMessage) consumed sandbox extension for path %{public}@",
        path);
    if (path) {
      paths.push_back(*path);
    }
  }
  return true;
}

void ZVAutoAssetAuthorizationPolicy::consumeSandboxExtensionFromMessage(const Dictionary& message) {
  consumeSandboxExtension(safeStringForKey(message, "sandboxExtensionKey"),
                          safeStringForKey(message, "sandboxExtensionPathKey"));
}

std::vector<std::string> ZVAutoAssetAuthorizationPolicy::_existingSandboxExtensions() {
  auto& [mutex, paths] = consumedPaths();
  const std::lock_guard lock(mutex);
  return paths;
}

}  // namespace orvane
