#include "platform/system/root.h"

#include <cstdlib>

namespace orvane {
namespace {

std::string_view rootOverride() {
  const char* root = secure_getenv("ORVANE_ROOT");
  return root != nullptr ? root : "";
}

}  // namespace

bool hasRootOverride() { return !rootOverride().empty(); }

std::string rootedPath(std::string_view fixedPath) {
  std::string_view root = rootOverride();
  while (root.ends_with('/')) {
    root.remove_suffix(1);
  }
  std::string path;
  path.reserve(root.size() + fixedPath.size());
  path.append(root).append(fixedPath);
  return path;
}

}  // namespace orvane
