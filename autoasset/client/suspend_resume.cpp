/*
 * Builds the estimate, suspend, resume and status requests and offers each in a waiting form and
 * in one with a completion. A public method picks a call maker, which joins a request record and a
 * converter into a Call, and the channel runs it by start() or runForResult(). When the reply
 * comes, the read step checks it in stages, logs success and lets the converter turn the response
 * record into typed results. Both forms of an operation share one maker, so a change there reaches
 * both.
 */
#include <utility>

#include "autoasset/client/requests.h"
#include "autoasset/client/suspension_names.h"
#include "platform/brindle/support.h"

namespace orvane {

using namespace client;
using namespace suspension;

namespace {

// One key serves both directions: the request record goes out under it, and the response record is
// looked up under it.
constexpr std::string_view kRecordKey = "suspendResumeForSU";

// When the detail is the summary of a plain ResponseInfo, the text ends in "SUCCESS |
// suspendResumeForSoftwareUpdate|response".
std::string successText(const Request& request, std::string_view detail) {
  return formatText("ZV-auto(%@) | SUCCESS | %@", request.operation.errorOperation, detail);
}

std::string failureText(const Request& request, std::string_view /*description*/,
                        const Ref<Error>& error) {
  return formatText("ZV-auto(%@)| error:%{public}@", request.operation.errorOperation,
                    checkedSummary(error));
}

constexpr Voice kSuspensionVoice{
    .log = &autoAssetLog,
    .missingReply = "missing response",
    .successText = &successText,
    .failureText = &failureText,
};

/// Sends `info`, and has `convert` make the results of the response record.
template <class... Results, class Convert>
Call<Results...> suspensionCall(const Operation& operation, const Ref<RequestInfo>& info,
                                Convert convert) {
  // The template arguments written at a call all go to Results, so Convert has to be deduced from
  // the last argument. The read step keeps its own copy of convert, because the Call is run only
  // after the maker has returned.
  return {
      .request = {.voice = kSuspensionVoice,
                  .operation = operation,
                  .payload = {{"instance", updateInstance()}, {kRecordKey, info}}},
      .read = [convert](const Reply& reply) -> Outcome<Results...> {
        // Each check returns before the success record below, so a reply without a dictionary or
        // without the response record is not logged as a success.
        if (!reply.hasDictionary) {
          return Failure{.description = "missing response.message"};
        }
        const auto response = reply.record<ResponseInfo>(kRecordKey);
        if (!response) {
          return Failure{.description = "unable to find responseInfo"};
        }
        // Success is logged before convert has judged the type of the record. A failure that
        // convert returns therefore carries isLogged as false, as unexpectedResponse() sets it.
        reply.logSuccess([&] { return response->summary(); });
        return convert(*response);
      },
  };
}

/// The exchange itself went well, and that is what its log record says.
Failure unexpectedResponse(std::string_view operation) {
  return {.responseError = ZVAutoAssetError::buildError(ZVAutoAssetErrorCommunicationFailure,
                                                        std::string(operation), nullptr,
                                                        "unexpected responseMessage"),
          .isLogged = false};
}

Call<bool, std::uint64_t> estimateCall() {
  const auto convert = [](const ResponseInfo& response) -> Outcome<bool, std::uint64_t> {
    // Casting the pointer gives null for a plain ResponseInfo or a StatusResponse, where casting
    // the reference would throw.
    if (const auto* estimate = dynamic_cast<const EstimateResponse*>(&response)) {
      return std::tuple(true, estimate->estimatedEvictableBytes());
    }
    return unexpectedResponse(kEstimateEvictableBytes.errorOperation);
  };
  return suspensionCall<bool, std::uint64_t>(kEstimateEvictableBytes, RequestInfo::init(), convert);
}

/// A request for which any response record is success.
Call<bool> changeCall(const Operation& operation, const Ref<RequestInfo>& info) {
  return suspensionCall<bool>(operation, info,
                              [](const ResponseInfo& /*response*/) { return std::tuple(true); });
}

Call<Status> statusCall() {
  const auto convert = [](const ResponseInfo& response) -> Outcome<Status> {
    if (const auto* report = dynamic_cast<const StatusResponse*>(&response)) {
      return std::tuple(report->status());
    }
    return unexpectedResponse("auto(suspend-resume-su-status)");
  };
  return suspensionCall<Status>(kSuspensionStatus, RequestInfo::init(), convert);
}

}  // namespace

void ZVAutoAsset::estimateEvictableBytesForSoftwareUpdateWithCompletion(
    EstimateCompletion completion) {
  channel().start(estimateCall(), defaultDispatchQueue(), std::move(completion));
}

bool ZVAutoAsset::estimateEvictableBytesForSoftwareUpdateSyncWithReturnEvictableBytesPtr(
    std::uint64_t* evictableBytes, Ref<Error>* error) {
  // Of the two results, the bool is returned and the byte count leaves through evictableBytes.
  return channel().runForResult(estimateCall(), evictableBytes, error);
}

void ZVAutoAsset::suspendForSoftwareUpdateWithNeededBytes(std::uint64_t neededBytes,
                                                          SuccessCompletion completion) {
  // The byte count travels inside the SuspendRequest, which changeCall() takes as a RequestInfo
  // like that of any other operation.
  channel().start(changeCall(kSuspend, SuspendRequest::initWitNeededBytes(neededBytes)),
                  defaultDispatchQueue(), std::move(completion));
}

bool ZVAutoAsset::suspendForSoftwareUpdateSyncWithNeededBytes(std::uint64_t neededBytes,
                                                              Ref<Error>* error) {
  return channel().runForResult(
      changeCall(kSuspend, SuspendRequest::initWitNeededBytes(neededBytes)), error);
}

void ZVAutoAsset::resumeFromSoftwareUpdateWithCompletion(SuccessCompletion completion) {
  channel().start(changeCall(kResume, RequestInfo::init()), defaultDispatchQueue(),
                  std::move(completion));
}

bool ZVAutoAsset::resumeFromSoftwareUpdateSyncWithReturnResumeErrorPtr(Ref<Error>* error) {
  return channel().runForResult(changeCall(kResume, RequestInfo::init()), error);
}

void ZVAutoAsset::suspendResumeStatusForSoftwareUpdateWithCompletion(
    SuspensionStatusCompletion completion) {
  channel().start(statusCall(), defaultDispatchQueue(), std::move(completion));
}

Status ZVAutoAsset::suspendResumeStatusForSoftwareUpdateSyncWithReturnStatusErrorPtr(
    Ref<Error>* error) {
  // The status is the only result, so a failure shows in error and not in a separate flag.
  return channel().runForResult(statusCall(), error);
}

}  // namespace orvane
