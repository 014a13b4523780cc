#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orvane/export.h"
#include "orvane/platform/object/class_list.h"

namespace orvane {

/// One method that can be called in another process. Any argument may be absent; one that is
/// present is decoded with the allow-list at its position.
struct RemoteMethod {
  std::string name;
  std::vector<ClassList> arguments;
  /// What the method hands to its completion. Empty for a method without reply.
  std::vector<ClassList> replyArguments;
};

/// Describes a protocol that one side of a remote-object connection implements. Immutable.
class ORVANE_EXPORT RemoteInterface {
 public:
  /// A protocol without methods.
  RemoteInterface() = default;
  RemoteInterface(std::string protocolName, std::vector<RemoteMethod> methods);

  const std::string& protocolName() const { return protocolName_; }
  const std::vector<RemoteMethod>& methods() const { return methods_; }

  /// Null when the protocol has no method of that name.
  const RemoteMethod* method(std::string_view name) const;

 private:
  std::string protocolName_;
  std::vector<RemoteMethod> methods_;
};

}  // namespace orvane
