#include "orvane/autoasset/sets/notifications.h"

#include "autoasset/records/member_table.h"
#include "autoasset/records/notification_flags.h"

namespace orvane {
namespace {

using Notifications = ZVAutoAssetSetNotifications;

constexpr std::string_view kRegistrationBase = "com.torvex.Orvane.AutoAssetAtomicNotification";

constexpr NotificationFlag<Notifications> kFlags[] = {
    {&Notifications::atomicInstanceDiscovered, "atomicInstanceDiscovered", "discovered"},
    {&Notifications::atomicInstanceAvailableForUse, "atomicInstanceAvailableForUse",
     "availableForUse"},
    {&Notifications::lockUsageCheck, "lockUsageCheck", "lockUsageCheck"},
    {&Notifications::filesystemSpaceCritical, "filesystemSpaceCritical", "filesystemSpaceCritical"},
    {&Notifications::atomicInstancePurged, "atomicInstancePurged", "purged"},
    {&Notifications::downloadPending, "downloadPending", "downloadPending"},
    {&Notifications::downloadProgress, "downloadProgress", "downloadProgress"},
    {&Notifications::downloadAbandoned, "downloadAbandoned", "downloadAbandoned"},
    {&Notifications::downloadedBecameIncomplete, "downloadedBecameIncomplete",
     "downloadBecameIncomplete"},
};

}  // namespace

Ref<ZVAutoAssetSetNotifications> ZVAutoAssetSetNotifications::init() {
  return std::make_shared<ZVAutoAssetSetNotifications>();
}

std::string ZVAutoAssetSetNotifications::notifyRegistrationName(
    const OptionalString& notificationName) {
  return registrationName({kRegistrationBase, notificationName});
}

std::string ZVAutoAssetSetNotifications::notifyRegistrationName(
    const OptionalString& notificationName, const OptionalString& assetSetIdentifier) {
  return registrationName({kRegistrationBase, assetSetIdentifier, notificationName});
}

Ref<ZVAutoAssetSetNotifications> ZVAutoAssetSetNotifications::copy() const {
  return std::make_shared<ZVAutoAssetSetNotifications>(*this);
}

std::string ZVAutoAssetSetNotifications::summary() const { return flagsSummary(*this, kFlags); }

void ZVAutoAssetSetNotifications::code(Coder& coder) { codeAll(coder, *this, kFlags); }

}  // namespace orvane
