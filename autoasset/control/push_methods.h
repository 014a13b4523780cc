#pragma once

// The methods of ZVPushServiceProtocol, as they are named on the wire.

namespace orvane::push {

inline constexpr char kSubscribe[] = "subscribeToChannelWithIdentifier:";
inline constexpr char kUnsubscribe[] = "unsubscribeToChannelWithIdentifier:";
inline constexpr char kListChannels[] = "subscribedChannelIDsWithCompletion:";
inline constexpr char kUnsubscribeFromAll[] = "unsubscribeFromAllChannels";
inline constexpr char kTrigger[] = "triggerPushNotificationWithPayload:";
inline constexpr char kListJobs[] = "pushJobsAwaitingTriggerWithCompletion:";
inline constexpr char kAddSyntheticJob[] =
    "addSyntheticJobWithType:assetSpecifier:matchingAssetVersion:triggerInterval:";

}  // namespace orvane::push
