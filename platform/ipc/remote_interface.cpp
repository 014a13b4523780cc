#include "orvane/platform/ipc/remote_interface.h"

#include <algorithm>
#include <utility>

namespace orvane {

RemoteInterface::RemoteInterface(std::string protocolName, std::vector<RemoteMethod> methods)
    : protocolName_(std::move(protocolName)), methods_(std::move(methods)) {}

const RemoteMethod* RemoteInterface::method(std::string_view name) const {
  const auto found = std::ranges::find(methods_, name, &RemoteMethod::name);
  return found != methods_.end() ? &*found : nullptr;
}

}  // namespace orvane
