/*
 * Builds the requests made on behalf of an asset set and reads the replies to them. makeRequest()
 * puts who asks and about which set into "setInstance" and what is wanted into "setDesire";
 * plainCall() pairs a finished request with the function that turns its reply into a result.
 * foundStatus() and fieldsOf() take a status out of a reply and give access to its fields even
 * when there is no status.
 */
#include "autoasset/sets/request.h"

#include <utility>

#include "orvane/autoasset/sets/info_desire.h"
#include "orvane/autoasset/sets/info_found.h"
#include "orvane/autoasset/sets/info_instance.h"
#include "platform/system/process.h"

namespace orvane::sets {

Request makeRequest(const ZVAutoAssetSet& set, const Voice& voice, const Operation& operation,
                    Payload payload) {
  Request request{.voice = voice, .operation = operation, .subject = set.assetSetIdentifier};
  // A short-term locker works through lock files, not messages, so its request carries the refusal
  // and its payload stays empty.
  if (set.shortTermLocker()) {
    request.refusal = {.code = ZVAutoAssetErrorInvalidForLockerMode,
                       .description = "not supported for SHORT-TERM locker instance"};
    return request;
  }

  request.payload.set("setInstance", ZVAutoAssetSetInfoInstance::initUsingClientDomain({
                                         .clientDomainName = set.clientDomainName,
                                         .autoAssetSetClientName = set.autoAssetSetClientName,
                                         .clientProcessName = processName(),
                                         .clientProcessID = processIdentifier(),
                                         .assetSetIdentifier = set.assetSetIdentifier,
                                         .atomicInstance = std::move(payload.atomicInstance),
                                         .autoAssetEntries = std::move(payload.entries),
                                         .entriesWhenTargeting = std::move(payload.targets),
                                         .frameworkInstanceUUID = channel().frameworkInstanceUUID(),
                                     }));
  // Without a desire the record is left out entirely, and the policy, reason and wait times in the
  // payload are ignored.
  if (payload.hasDesire) {
    request.payload.set("setDesire", ZVAutoAssetSetInfoDesire::initForClientAssetSetPolicy({
                                         .clientAssetSetPolicy = std::move(payload.policy),
                                         .desireReason = std::move(payload.reason),
                                         .awaitDownloadingOfDiscovered = payload.awaitsDownload,
                                         .checkWaitTimeoutSecs = payload.checkWait,
                                         .lockWaitTimeoutSecs = payload.lockWait,
                                         .downloadProgressDesired = payload.wantsProgress,
                                     }));
  }
  return request;
}

Call<OptionalString> plainCall(Request request) {
  return {.request = std::move(request), .read = [](const Reply& reply) {
            logSuccess(reply);
            // The identifier comes from the request, not from the reply's records, so it is
            // yielded even when the reply carries none.
            return std::tuple(reply.request.subject);
          }};
}

std::optional<Ref<ZVAutoAssetSetStatus>> foundStatus(const Reply& reply) {
  const auto found = reply.record<ZVAutoAssetSetInfoFound>("setFound");
  return found ? std::optional(found->currentSetStatus()) : std::nullopt;
}

const ZVAutoAssetSetStatusFields& fieldsOf(const Ref<ZVAutoAssetSetStatus>& status) {
  static const auto& absent = *new ZVAutoAssetSetStatusFields;
  // The result refers to the status itself or to one shared empty object that is never destroyed,
  // so a caller must keep the status alive while using it.
  return status ? *status : absent;
}

void logSuccess(const Reply& reply) {
  reply.logSuccess(
      [&] { return formatText("assetSetIdentifier:%{public}@", reply.request.subject); });
}

}  // namespace orvane::sets
