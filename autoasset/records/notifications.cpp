/*
 * Describes which notifications are wanted as a set of flags, and builds the names under which
 * they are registered. One table, kFlags, drives the summary, the summary dictionary and the
 * coding, so these cannot disagree about which flags exist.
 */
#include "orvane/autoasset/records/notifications.h"

#include "autoasset/records/member_table.h"
#include "autoasset/records/notification_flags.h"

namespace orvane {
namespace {

using Notifications = ZVAutoAssetNotifications;

constexpr std::string_view kRegistrationBase = "com.torvex.Orvane.AutoAssetNotification";

// Each row gives the member, its key for the dictionary and the coder, and its short label for
// summary(). A new flag needs a row here to show up in any of them; the row order is the order of
// printing and coding.
constexpr NotificationFlag<Notifications> kFlags[] = {
    {&Notifications::newerVersionDiscovered, "newerVersionDiscovered", "discovered"},
    {&Notifications::checkForNewerFailure, "checkForNewerFailure", "checkFail"},
    {&Notifications::contentAvailableForUse, "contentAvailableForUse", "avail"},
    {&Notifications::contentVersionRevoked, "contentVersionRevoked", "revoked"},
    {&Notifications::lockUsageCheck, "lockUsageCheck", "usageCheck"},
    {&Notifications::filesystemSpaceCritical, "filesystemSpaceCritical", "spaceCritical"},
    {&Notifications::assetPurged, "assetPurged", "purged"},
    {&Notifications::downloadPending, "downloadPending", "pending"},
    {&Notifications::downloadProgress, "downloadProgress", "progress"},
    {&Notifications::downloadAbandoned, "downloadAbandoned", "abandoned"},
};

}  // namespace

Ref<ZVAutoAssetNotifications> ZVAutoAssetNotifications::init() {
  return std::make_shared<ZVAutoAssetNotifications>();
}

std::string ZVAutoAssetNotifications::notifyRegistrationName(const OptionalString& notificationName,
                                                             const OptionalString& assetType) {
  // The notification name is the first argument but the last part: name "N" and type "T" give the
  // base followed by "^T^N".
  return registrationName({kRegistrationBase, assetType, notificationName});
}

std::string ZVAutoAssetNotifications::notifyRegistrationName(const OptionalString& notificationName,
                                                             const OptionalString& assetType,
                                                             const OptionalString& assetSpecifier) {
  // The specifier goes between type and name, so type "T", specifier "S" and name "N" end in
  // "^T^S^N".
  return registrationName({kRegistrationBase, assetType, assetSpecifier, notificationName});
}

Ref<ZVAutoAssetNotifications> ZVAutoAssetNotifications::copy() const {
  return std::make_shared<ZVAutoAssetNotifications>(*this);
}

std::string ZVAutoAssetNotifications::summary() const { return flagsSummary(*this, kFlags); }

Dictionary ZVAutoAssetNotifications::newSummaryDictionary() const {
  Dictionary dictionary;
  for (const auto& flag : kFlags) {
    dictionary.set(flag.key, yesOrNo(this->*flag.member));
  }
  return dictionary;
}

void ZVAutoAssetNotifications::code(Coder& coder) { codeAll(coder, *this, kFlags); }

}  // namespace orvane
