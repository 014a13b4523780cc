#pragma once

// The methods of ZVPushServiceProtocol, as they are named on the wire.

namespace orvane::push {

inline constexpr const char* kSubscribe = "subscribeToChannelWithIdentifier:";
inline constexpr const char* kUnsubscribe = "unsubscribeToChannelWithIdentifier:";
inline constexpr const char* kListChannels = "subscribedChannelIDsWithCompletion:";
inline constexpr const char* kUnsubscribeFromAll = "unsubscribeFromAllChannels";
inline constexpr const char* kTrigger = "triggerPushNotificationWithPayload:";
inline constexpr const char* kListJobs = "pushJobsAwaitingTriggerWithCompletion:";
inline constexpr const char* kAddSyntheticJob =
    "addSyntheticJobWithType:assetSpecifier:matchingAssetVersion:triggerInterval:";

/// The one method of ZVServiceClientProtocol, which the service calls.
inline constexpr const char* kDidReceive = "didReceivePushNotificationWithInfo:";

}  // namespace orvane::push
