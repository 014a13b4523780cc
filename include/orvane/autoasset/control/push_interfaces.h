#pragma once

#include "orvane/export.h"
#include "orvane/platform/ipc/remote_interface.h"

namespace orvane {

/// Stands for the two interfaces of the push connection. It has no operations.
class ORVANE_EXPORT ZVPushNotificationInterfaces final {
 public:
  ZVPushNotificationInterfaces();
};

ORVANE_EXTERN_C_BEGIN

/// Describes `ZVPushServiceProtocol`: what a client may call in the push service.
ORVANE_EXPORT RemoteInterface ZVPushServiceInterface();

/// Describes `ZVServiceClientProtocol`: what the push service may call in a client.
ORVANE_EXPORT RemoteInterface ZVServiceClientInterface();

ORVANE_EXTERN_C_END

}  // namespace orvane
