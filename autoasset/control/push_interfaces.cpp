#include "orvane/autoasset/control/push_interfaces.h"

#include "autoasset/control/push_methods.h"
#include "orvane/platform/object/error.h"

namespace orvane {

// Defined here so that the library has a symbol for the class.
ZVPushNotificationInterfaces::ZVPushNotificationInterfaces() = default;

RemoteInterface ZVPushServiceInterface() {
  const ClassList& text = classes<std::string>();
  const ClassList& texts = classes<Array, std::string>();
  const ClassList& payload = classes<Dictionary, std::string, Number, Error, Date, Array>();
  return {"ZVPushServiceProtocol",
          {
              {.name = push::kSubscribe, .arguments = {text}},
              {.name = push::kUnsubscribe, .arguments = {text}},
              {.name = push::kListChannels, .replyArguments = {texts}},
              {.name = push::kUnsubscribeFromAll},
              {.name = push::kTrigger, .arguments = {payload}},
              {.name = push::kListJobs, .replyArguments = {texts}},
              {.name = push::kAddSyntheticJob, .arguments = {text, text, text, classes<Number>()}},
          }};
}

RemoteInterface ZVServiceClientInterface() {
  return {"ZVServiceClientProtocol",
          {{.name = push::kDidReceive, .arguments = {propertyListClasses()}}}};
}

}  // namespace orvane
