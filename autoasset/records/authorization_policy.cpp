#include "autoasset/records/authorization_policy.h"

#include <algorithm>
#include <mutex>

#include "catalogue/support/log.h"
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

bool ZVAutoAssetAuthorizationPolicy::consumeSandboxExtension(std::optional<std::string_view> token,
                                                             std::optional<std::string_view> path) {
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
  } else if (const int errorNumber = consumeSandboxToken(std::string(*token)); errorNumber != 0) {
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
      paths.emplace_back(*path);
    }
  }
  return true;
}

void ZVAutoAssetAuthorizationPolicy::consumeSandboxExtensionFromMessage(const Dictionary& message) {
  const auto textFor = [&message](std::string_view key) -> std::optional<std::string_view> {
    const Value& value = message[key];
    return value.isString() ? std::optional(value.text()) : std::nullopt;
  };
  consumeSandboxExtension(textFor("sandboxExtensionKey"), textFor("sandboxExtensionPathKey"));
}

std::vector<std::string> ZVAutoAssetAuthorizationPolicy::_existingSandboxExtensions() {
  auto& [mutex, paths] = consumedPaths();
  const std::lock_guard lock(mutex);
  return paths;
}

}  // namespace orvane
