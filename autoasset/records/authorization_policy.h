#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/platform/object/value.h"

namespace orvane {

/// Consumes the sandbox extensions that come with locked content. Safe on any thread.
class ZVAutoAssetAuthorizationPolicy {
 public:
  ZVAutoAssetAuthorizationPolicy() = delete;

  /// Consumes `token`, unless one has been consumed for `path` already. A failure is only logged,
  /// and the result is always true.
  static bool consumeSandboxExtension(std::optional<std::string_view> token,
                                      std::optional<std::string_view> path);
  /// The same with the token and the path that the reply to a lock holds.
  static void consumeSandboxExtensionFromMessage(const Dictionary& message);

  /// The paths whose tokens have been consumed so far, oldest first.
  static std::vector<std::string> _existingSandboxExtensions();
};

}  // namespace orvane
