/*
 * Implements the staging operations of ZVAutoAsset, each as an asynchronous method and a Sync
 * twin. Both build a call description, which pairs a request with the function that reads its
 * reply, and hand it to the shared channel. An asynchronous method must first be admitted, which
 * depends on its completion, and then starts the call; a Sync method runs the call and returns its
 * first result or the error. Operations on groups also check their attributes beforehand, and a
 * refusal ends them before any request is built.
 */
#include <utility>

#include "autoasset/client/requests.h"
#include "orvane/autoasset/records/info_staged.h"
#include "orvane/autoasset/records/info_staging.h"
#include "platform/brindle/support.h"

namespace orvane {

using namespace client;

namespace {

using Attributes = std::optional<Dictionary>;

// Writes to the same log as kVoice but under its own tag, so staging messages can be told apart
// from those of other requests.
constexpr Voice kStagingVoice{.tag = "ZV-auto(staging-client)", .log = &autoAssetLog};

// Only the last text holds a placeholder, so it alone needs an argument when it is formatted.
constexpr Channel::ProgressTexts kProgressTexts{
    .missing =
        "ZV-auto(staging-client){_newProxyObjectForStageProgressBlock} | no progress provided | no progress reported to staging-client at this time",
    .unexpected =
        "ZV-auto(staging-client){_newProxyObjectForStageProgressBlock} | no progress provided | unexpected type for statusWithProgress",
    .unwanted =
        "ZV-auto(staging-client){_stageDownloadAllStatusProgress} | no client progress block | %{public}@",
};

// Looks only at whether a completion is set and leaves it with the caller, who can still move it
// into `start`. On false the caller returns without starting or posting anything.
template <class Completion>
bool admits(const Operation& operation, const Completion& completion) {
  return channel().admitsStaticCall(kStagingVoice, operation.name, completion != nullptr);
}

// Static staging operations have no handle whose queue they could use, so their completions go to
// the channel's default queue.
template <class... Results, class Completion>
void start(Call<Results...> call, Completion completion) {
  channel().start(std::move(call), channel().defaultDispatchQueue(), std::move(completion));
}

/// Why an operation on groups cannot go ahead with these attributes; null when it can.
Ref<Error> groupsRefusal(const Operation& operation, const Value& update, bool isSynchronous,
                         std::string_view hasGroupsText = "present") {
  const OptionalString osVersion = update["OSVersion"].string();
  const OptionalString build = update["Build"].string();
  const OptionalString train = update["TrainName"].string();
  const OptionalString restoreVersion = update["RestoreVersion"].string();
  const bool hasGroups = update["GroupNames"].array() != nullptr;
  // Version, build and group names are needed in both forms, train name and restore version only
  // in the asynchronous one. Attributes with just OSVersion, Build and GroupNames therefore pass
  // when isSynchronous is true and are refused when it is false.
  if (osVersion && build && hasGroups && (isSynchronous || (train && restoreVersion))) {
    return nullptr;
  }

  constexpr const char* kMissing = "MISSING";
  // The reason lists all five attributes, so one message shows everything that is absent. With
  // only Build set to "B1" it reads assetTargetOSVersion:MISSING, then assetTargetBuildVersion:B1,
  // then MISSING three times. In the synchronous form a train name can read MISSING although it
  // was not required. For the groups only their presence is reported, not their names.
  const std::string reason = formatText(
      "pre-SU-staging by group with missing required updateAttributes | assetTargetOSVersion:%@ | assetTargetBuildVersion:%@ | assetTrainName:%@ | assetRestoreVersion:%@ | assetGroupNames:%@",
      osVersion.value_or(kMissing), build.value_or(kMissing), train.value_or(kMissing),
      restoreVersion.value_or(kMissing), hasGroups ? hasGroupsText : kMissing);
  const std::string form = formatText("%@%@", operation.name, isSynchronous ? "Sync" : "");
  Ref<Error> error = ZVAutoAssetError::buildError(ZVAutoAssetErrorMissingParameter,
                                                  formatText("auto(%@)", form), nullptr, reason);
  // Logged here, so that the four callers only have to deliver the returned error.
  ORVANE_LOG_ERROR(
      autoAssetLog(),
      "ZV-auto(staging-client){%@} | MISSING required information | failureReason:%{public}@ | returnedError:%{public}@",
      form, reason, checkedDescription(error));
  return error;
}

/// The instance and the attributes of an operation on groups.
Dictionary groupsPayload(const Attributes& attributes) {
  // Version and build select the instance, while the attributes travel whole under "staging". The
  // callers get here only after groupsRefusal has returned null, so both strings are present and
  // need no default.
  const Value update = attributes;
  return {{"instance", updateInstance(update["OSVersion"].string(), update["Build"].string())},
          {"staging",
           ZVAutoAssetInfoStaging::initWithUpdateAttributes({.updateAttributes = attributes})}};
}

// Fills in a missing version or build instead of refusing. The defaults reach only the instance;
// the "staging" record gets the attributes as the caller gave them. With Build "B1" and no
// OSVersion, the asynchronous method makes an instance for "STAGE_GENERAL" and "B1". The Sync
// method passes other defaults, so the two send different instances when an attribute is absent.
Dictionary allForUpdatePayload(const Attributes& attributes, const char* defaultOSVersion,
                               const char* defaultBuild) {
  const Value update = attributes;
  return {{"instance", updateInstance(update["OSVersion"].string().value_or(defaultOSVersion),
                                      update["Build"].string().value_or(defaultBuild))},
          {"staging", ZVAutoAssetInfoStaging::initWithAvailableForStaging(attributes, 0)}};
}

/// Reads two results out of the record that the reply holds under `key`.
template <class First, class Second, class Payload, class Field, class OtherField>
auto reading(std::string_view key, std::string_view missing, Field (Payload::*first)() const,
             OtherField (Payload::*second)() const) {
  // The lambda outlives this function and copies the string views, not their text. `key` and
  // `missing` must therefore refer to storage that lives as long, as string literals do.
  return [=](const Reply& reply) -> Outcome<First, Second> {
    const Ref<Payload> record = reply.record<Payload>(key);
    // A reply without the record is a failure, which keeps it distinct from a record that reports
    // zero bytes.
    if (!record) {
      return Failure{.description = missing};
    }
    reply.logSuccess([&] { return formatText("%@:%@", key, record->summary()); });
    // std::invoke accepts a pointer to member together with the smart pointer, so one reader
    // serves any record type and any two of its getters.
    return std::tuple<First, Second>(std::invoke(first, record), std::invoke(second, record));
  };
}

// First and Second are spelled out by the caller, while the getter types are deduced. Replies to
// determine operations hold their record under "staging"; those to downloads use "staged".
template <class First, class Second>
Call<First, Second> determineCall(const Operation& operation, const Dictionary& payload, auto first,
                                  auto second) {
  return {
      .request = {.voice = kStagingVoice, .operation = operation, .payload = payload},
      .read = reading<First, Second>("staging", "no staging-information provided by server", first,
                                     second),
  };
}

// Both results have the same type, so the order of the getters alone tells them apart: swapped,
// they would still compile and give callers the byte counts as the attributes.
Call<Attributes, Attributes> determineGroupsCall(const Attributes& attributes) {
  return determineCall<Attributes, Attributes>(
      kStageDetermineGroups, groupsPayload(attributes),
      &ZVAutoAssetInfoStaging::byGroupAvailableForStagingAttributes,
      &ZVAutoAssetInfoStaging::byGroupTotalExpectedBytes);
}

Call<Attributes, std::uint64_t> determineAllCall(const Operation& operation,
                                                 const Dictionary& payload) {
  return determineCall<Attributes, std::uint64_t>(
      operation, payload, &ZVAutoAssetInfoStaging::allAvailableForStagingAttributes,
      &ZVAutoAssetInfoStaging::totalExpectedBytes);
}

// Completes a payload that already holds its instance. The staging timeout travels in the
// lock-wait field, as the desire is given no separate field for it.
Request downloadRequest(const Operation& operation, Dictionary payload, std::int64_t checkWait,
                        std::int64_t stagingTimeout, ZVAutoAsset::ProgressCallback progress) {
  // Must stay ahead of the return statement, which moves `progress` into the proxy. Tested after
  // that move, the callback could look absent and the desire would ask for no progress.
  payload.set("desire", ZVAutoAssetInfoDesire::initWithDesiredCategory({
                            .checkWaitTimeoutSecs = checkWait,
                            .lockWaitTimeoutSecs = stagingTimeout,
                            .downloadProgressDesired = progress != nullptr,
                        }));
  // A proxy is requested even when `progress` is null; kProgressTexts has a text for progress that
  // no client block wants. Progress is given the same queue as the completions in `start`.
  return {
      .voice = kStagingVoice,
      .operation = operation,
      .payload = std::move(payload),
      .proxy = channel().progressProxy(kProgressTexts, channel().defaultDispatchQueue(),
                                       std::move(progress)),
  };
}

constexpr std::string_view kNoStagedInformation = "no staged-information provided by server";

// `awaitingAllGroups` has no field of its own: it chooses the check-wait value, kWaitForAllGroups
// for true and kWaitDefault for false. The getters' order matters as in determineGroupsCall:
// staged bytes first, then the assets staged.
Call<Attributes, Attributes> downloadGroupsCall(const Attributes& attributes,
                                                bool awaitingAllGroups, std::int64_t stagingTimeout,
                                                ZVAutoAsset::ProgressCallback progress) {
  return {
      .request = downloadRequest(kStageDownloadGroups, groupsPayload(attributes),
                                 awaitingAllGroups ? kWaitForAllGroups : kWaitDefault,
                                 stagingTimeout, std::move(progress)),
      .read = reading<Attributes, Attributes>(
          "staged", kNoStagedInformation, &ZVAutoAssetInfoStaged::byGroupTotalStagedBytes,
          &ZVAutoAssetInfoStaged::byGroupAssetsSuccessfullyStaged),
  };
}

// Takes no attributes, so the instance is built without a target version or build, and the results
// are plain totals instead of dictionaries by group.
Call<std::uint64_t, std::int64_t> downloadAllCall(std::int64_t stagingTimeout,
                                                  ZVAutoAsset::ProgressCallback progress) {
  return {
      .request = downloadRequest(kStageDownloadAll, {{"instance", updateInstance()}}, kWaitDefault,
                                 stagingTimeout, std::move(progress)),
      .read = reading<std::uint64_t, std::int64_t>(
          "staged", kNoStagedInformation, &ZVAutoAssetInfoStaged::totalStagedBytes,
          &ZVAutoAssetInfoStaged::assetsSuccessfullyStaged),
  };
}

/// A request without arguments or results.
Call<> plainCall(const Operation& operation) {
  // The reader does not inspect the reply, so any reply that reaches it counts as success with an
  // empty result.
  return {
      .request = {.voice = kStagingVoice,
                  .operation = operation,
                  .payload = {{"instance", updateInstance()}}},
      .read =
          [](const Reply& reply) {
            reply.logSuccess([] { return ""; });
            return std::tuple();
          },
  };
}

void startPlain(const Operation& operation, ZVAutoAsset::ErrorCompletion completion) {
  if (admits(operation, completion)) {
    start(plainCall(operation), std::move(completion));
  }
}

}  // namespace

void ZVAutoAsset::stageDetermineGroupsAvailableForUpdate(const Attributes& updateAttributes,
                                                         GroupsCompletion completion) {
  // Admission comes first, because a refusal needs a completion to report to.
  if (!admits(kStageDetermineGroups, completion)) {
    return;
  }
  // In this method's refusals, group names that are present show as "Y"; the other callers leave
  // the default "present".
  if (const auto refusal =
          groupsRefusal(kStageDetermineGroups, updateAttributes, /*isSynchronous=*/false, "Y")) {
    // The two empty values stand in for the results, so the completion keeps its usual form and
    // tells a refusal by the error.
    post(*defaultDispatchQueue(), std::move(completion), std::nullopt, std::nullopt, refusal);
  } else {
    start(determineGroupsCall(updateAttributes), std::move(completion));
  }
}

Attributes ZVAutoAsset::stageDetermineGroupsAvailableForUpdateSync(
    const Attributes& updateAttributes, Attributes* totalExpectedBytes, Ref<Error>* error) {
  if (const auto refusal =
          groupsRefusal(kStageDetermineGroups, updateAttributes, /*isSynchronous=*/true)) {
    // A refusal sets only the error; `*totalExpectedBytes` keeps what the caller had there.
    setOut(error, refusal);
    return std::nullopt;
  }
  // The first result of the call becomes the return value and the second goes out through the
  // pointer.
  return channel().runForResult(determineGroupsCall(updateAttributes), totalExpectedBytes, error);
}

void ZVAutoAsset::stageDetermineAllAvailableForUpdate(const Attributes& updateAttributes,
                                                      StageAvailableCompletion completion) {
  // There is no refusal here, since allForUpdatePayload has a default for each attribute it reads.
  if (admits(kStageDetermineAllForUpdate, completion)) {
    const Dictionary payload =
        allForUpdatePayload(updateAttributes, "STAGE_GENERAL", "STAGE_GENERAL");
    start(determineAllCall(kStageDetermineAllForUpdate, payload), std::move(completion));
  }
}

Attributes ZVAutoAsset::stageDetermineAllAvailableForUpdateSync(const Attributes& updateAttributes,
                                                                std::uint64_t* totalExpectedBytes,
                                                                Ref<Error>* error) {
  const Dictionary payload =
      allForUpdatePayload(updateAttributes, "TargetOSVersion", "TargetBuildVersion");
  return channel().runForResult(determineAllCall(kStageDetermineAllForUpdate, payload),
                                totalExpectedBytes, error);
}

void ZVAutoAsset::stageDetermineAllAvailable(const OptionalString& targetOSVersion,
                                             const OptionalString& targetBuildVersion,
                                             StageAvailableCompletion completion) {
  if (admits(kStageDetermineAll, completion)) {
    // An absent version or build stays absent, with no default put in. The payload also has no
    // "staging" record, although the reply is still read from that key.
    const auto instance = updateInstance(targetOSVersion, targetBuildVersion);
    start(determineAllCall(kStageDetermineAll, {{"instance", instance}}), std::move(completion));
  }
}

Attributes ZVAutoAsset::stageDetermineAllAvailableSync(const OptionalString& targetOSVersion,
                                                       const OptionalString& targetBuildVersion,
                                                       std::uint64_t* totalExpectedBytes,
                                                       Ref<Error>* error) {
  const auto instance = updateInstance(targetOSVersion, targetBuildVersion);
  return channel().runForResult(determineAllCall(kStageDetermineAll, {{"instance", instance}}),
                                totalExpectedBytes, error);
}

void ZVAutoAsset::stageDownloadGroups(const Attributes& updateAttributes, bool awaitingAllGroups,
                                      std::int64_t stagingTimeout, ProgressCallback progress,
                                      GroupsCompletion completion) {
  if (!admits(kStageDownloadGroups, completion)) {
    return;
  }
  if (const auto refusal =
          groupsRefusal(kStageDownloadGroups, updateAttributes, /*isSynchronous=*/false)) {
    // `progress` has not been moved anywhere at this point, and on a refusal it is dropped without
    // being called.
    post(*defaultDispatchQueue(), std::move(completion), std::nullopt, std::nullopt, refusal);
  } else {
    start(downloadGroupsCall(updateAttributes, awaitingAllGroups, stagingTimeout,
                             std::move(progress)),
          std::move(completion));
  }
}

Attributes ZVAutoAsset::stageDownloadGroupsSync(const Attributes& updateAttributes,
                                                bool awaitingAllGroups, std::int64_t stagingTimeout,
                                                Attributes* byGroupAssetsStaged, Ref<Error>* error,
                                                ProgressCallback progress) {
  // The synchronous rule applies, so attributes without train name and restore version go through
  // here that stageDownloadGroups refuses.
  if (const auto refusal =
          groupsRefusal(kStageDownloadGroups, updateAttributes, /*isSynchronous=*/true)) {
    setOut(error, refusal);
    return std::nullopt;
  }
  return channel().runForResult(
      downloadGroupsCall(updateAttributes, awaitingAllGroups, stagingTimeout, std::move(progress)),
      byGroupAssetsStaged, error);
}

void ZVAutoAsset::stageDownloadAll(std::int64_t stagingTimeout, ProgressCallback progress,
                                   StageDownloadCompletion completion) {
  // With no attributes to check, admission is the only condition before the download is requested.
  if (admits(kStageDownloadAll, completion)) {
    start(downloadAllCall(stagingTimeout, std::move(progress)), std::move(completion));
  }
}

std::uint64_t ZVAutoAsset::stageDownloadAllSync(std::int64_t stagingTimeout,
                                                std::int64_t* assetsSuccessfullyStaged,
                                                Ref<Error>* error, ProgressCallback progress) {
  // Returns the staged bytes and passes the asset count through the pointer, following the order
  // of the getters in downloadAllCall.
  return channel().runForResult(downloadAllCall(stagingTimeout, std::move(progress)),
                                assetsSuccessfullyStaged, error);
}

// The request names just the operation and the program's instance. It carries nothing that would
// single out one staging among several.
void ZVAutoAsset::stageCancelOperation(ErrorCompletion completion) {
  startPlain(kStageCancelOperation, std::move(completion));
}

Ref<Error> ZVAutoAsset::stageCancelOperationSync() {
  return channel().runForError(plainCall(kStageCancelOperation));
}

void ZVAutoAsset::stagePurgeAll(ErrorCompletion completion) {
  startPlain(kStagePurgeAll, std::move(completion));
}

Ref<Error> ZVAutoAsset::stagePurgeAllSync() {
  // plainCall has no results, so the error is all there is to return.
  return channel().runForError(plainCall(kStagePurgeAll));
}

// On this side erasing differs from purging only in the operation that is sent.
void ZVAutoAsset::stageEraseAll(ErrorCompletion completion) {
  startPlain(kStageEraseAll, std::move(completion));
}

Ref<Error> ZVAutoAsset::stageEraseAllSync() {
  return channel().runForError(plainCall(kStageEraseAll));
}

}  // namespace orvane
