#include "platform/ipc/remote_message.h"

#include <utility>

#include "orvane/platform/archive/archive.h"
#include "orvane/platform/object/format.h"

namespace orvane {
namespace {

constexpr std::string_view kArgumentsKey = "arguments";
constexpr std::string_view kMethodKey = "method";

Ref<Error> makeRefusal(const std::string& description) {
  return Error::make(kArchiveErrorDomain, static_cast<std::int64_t>(ArchiveError::kRefused),
                     {{Error::kDescriptionKey, description}});
}

bool isAbsent(const Encoded& item) {
  return !item.isPresent() || item.kind() == Value::Kind::kNull;
}

// A refused argument fails the call: were it to read as absent, a reply's error would be success.
std::optional<RemoteArguments> decodeArguments(const Encoded& frame,
                                               const std::vector<ClassList>& allowed,
                                               Ref<Error>* error) {
  const Encoded list = frame.entry(kArgumentsKey);
  if (!isAbsent(list) && list.kind() != Value::Kind::kArray) {
    setOut(error, makeRefusal("the arguments of a remote call are not an array"));
    return std::nullopt;
  }
  RemoteArguments arguments(allowed.size());
  for (std::size_t index = 0; index < allowed.size(); ++index) {
    if (const Encoded argument = list.element(index); !isAbsent(argument)) {
      arguments[index] = argument.decode(allowed[index], error);
      if (!arguments[index].isPresent()) {
        return std::nullopt;
      }
    }
  }
  return arguments;
}

}  // namespace

Dictionary encodeRemoteCall(std::string_view method, const RemoteArguments& arguments) {
  return {{kArgumentsKey, Array(arguments)}, {kMethodKey, method}};
}

Dictionary encodeRemoteReply(const RemoteArguments& arguments) {
  return {{kArgumentsKey, Array(arguments)}};
}

std::optional<RemoteInvocation> decodeRemoteCall(const Encoded& frame,
                                                 const RemoteInterface& interface,
                                                 Ref<Error>* error) {
  const Value name = frame.entry(kMethodKey).decode(classes<std::string>());
  const RemoteMethod* method = findRemoteMethod(interface, name.text(), error);
  if (method == nullptr) {
    return std::nullopt;
  }
  auto arguments = decodeArguments(frame, method->arguments, error);
  if (!arguments) {
    return std::nullopt;
  }
  return RemoteInvocation{method->name, std::move(*arguments)};
}

std::optional<RemoteArguments> decodeRemoteReply(const Encoded& frame, const RemoteMethod& method,
                                                 Ref<Error>* error) {
  return decodeArguments(frame, method.replyArguments, error);
}

const RemoteMethod* findRemoteMethod(const RemoteInterface& interface, std::string_view name,
                                     Ref<Error>* error) {
  const RemoteMethod* method = interface.method(name);
  if (method == nullptr) {
    setOut(error,
           makeRefusal(formatText("%@ has no method \"%@\"", interface.protocolName(), name)));
  }
  return method;
}

}  // namespace orvane
