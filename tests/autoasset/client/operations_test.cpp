#include <vector>

#include "autoasset/client/suspension_names.h"
#include "tests/autoasset/client/fixture.h"

// Every operation, in both its forms. Results and payloads are compared as short texts.

namespace orvane {
namespace {

using namespace test;

std::string brief(const Value& value) {
  if (const auto selector = value.object<ZVAutoAssetSelector>()) {
    return formatText("%@@%@", selector->assetSpecifier(), selector->assetVersion.value_or("any"));
  }
  if (const auto status = value.object<ZVAutoAssetStatus>()) {
    return "status";
  }
  if (value.dictionary() != nullptr) {
    return value["mark"].description();
  }
  return value.isPresent() ? value.description() : "-";
}

/// The results of an operation and, last, its error.
struct Ending {
  template <class... Arguments>
  static Ending of(const Arguments&... arguments) {
    const std::vector<Value> values{Value(arguments)...};
    Ending ending{.error = values.back().object<Error>()};
    for (std::size_t index = 0; index + 1 < values.size(); ++index) {
      ending.results += (index == 0 ? "" : " ") + brief(values[index]);
    }
    return ending;
  }

  std::string results;
  Ref<Error> error;
};

/// A completion of any signature.
struct Done {
  void operator()(const auto&... arguments) const {
    EXPECT_TRUE(queue->isCurrent());
    inbox.put(Ending::of(arguments...));
  }

  Ref<Queue> queue;
  Inbox<Ending> inbox;
};

/// Calls a synchronous form with an out-argument of each of these types, and one for the error.
template <class... Outs, class Form>
Ending withOuts(Form form) {
  std::tuple<Outs...> outs;
  Ref<Error> error = Error::make("stale", 1);
  return std::apply(
      [&](Outs&... each) {
        const auto result = form(&each..., &error);
        return Ending::of(result, each..., error);
      },
      outs);
}

std::string payloadText(const standin::BrindleExchange& request) {
  std::string text =
      brief(request.payload<ZVAutoAssetInfoInstance>("instance")->clientAssetSelector());
  if (const auto desire = request.payload<ZVAutoAssetInfoDesire>("desire")) {
    text += formatText(" desire(%@ %@ %@ %d %d %d)", brief(desire->updateCategoryDesiredByClient()),
                       desire->clientAssetPolicy() ? "policy" : "-", brief(desire->desireReason()),
                       desire->checkWaitTimeoutSecs(), desire->lockWaitTimeoutSecs(),
                       desire->downloadProgressDesired());
  }
  if (const auto end = request.payload<ZVAutoAssetInfoEnd>("end")) {
    text += formatText(" end(%@ %d)", brief(end->endLockReason()), end->endLockCount());
  }
  if (const auto staging = request.payload<ZVAutoAssetInfoStaging>("staging")) {
    text += formatText(" staging(%@ %@)", brief(staging->updateAttributes()),
                       brief(staging->allAvailableForStagingAttributes()));
  }
  if (const auto info = request.payload<suspension::Info>("suspendResumeForSU")) {
    text += " " + info->summary();
  }
  return request.hasProxy() ? text + " proxy" : text;
}

/// A reply that satisfies any request.
void replyInFull(const standin::BrindleExchange& request) {
  Value response = suspension::EstimateResponse::initWithEstimatedEvictableBytes(900);
  if (request.name().ends_with(":STATUS")) {
    response = suspension::StatusResponse::initWithStatus(
        ZVAutoAssetSuspendResumeForSoftwareUpdateStatusSuspended);
  }
  request.reply({
      {"found", found("2")},
      {"staging", ZVAutoAssetInfoStaging::initWithUpdateAttributes({
                      .byGroupAvailableForStagingAttributes = marked("byGroup"),
                      .allAvailableForStagingAttributes = marked("all"),
                      .byGroupTotalExpectedBytes = marked("expected"),
                      .totalExpectedBytes = 700,
                  })},
      {"staged",
       ZVAutoAssetInfoStaged::initWithTotalStagedBytes(800, 3, marked("bytes"), marked("assets"))},
      {"suspendResumeForSU", response},
  });
}

Dictionary update() {
  return {{"mark", "update"}, {"OSVersion", "9.1"},    {"Build", "B7"},
          {"TrainName", "T"}, {"RestoreVersion", "R"}, {"GroupNames", Array{"required"}}};
}

Ref<ZVAutoAssetPolicy> policy() { return ZVAutoAssetPolicy::init(); }

/// What the two forms of an operation have in place of one text.
struct ByForm {
  ByForm(const char* both) : ByForm(both, both) {}
  ByForm(std::string async, std::string sync) : async(std::move(async)), sync(std::move(sync)) {}

  std::string async;
  std::string sync;
};

struct Case {
  std::string name;
  std::string request;
  void (*start)(ZVAutoAsset&, const Done&);
  Ending (*run)(ZVAutoAsset&);
  /// "reader" is the handle; any other completes on the default queue.
  ByForm client;
  ByForm payload;
  ByForm results;
  ByForm resultsOnFailure;
  FailureTexts failures;
  std::string failureRecord;
};

std::vector<Case> handleCases() {
  constexpr std::string_view kNoFound = "no found-information provided by server";
  return {
      {"interest",
       "ZV-AUTO:INTEREST_IN_CONTENT",
       [](ZVAutoAsset& asset, const Done& done) { asset.interestInContent("why", done); },
       [](ZVAutoAsset& asset) { return Ending::of(asset.interestInContentSync("why", policy())); },
       "reader",
       {"serif@any desire(eager - why -101 -101 0)",
        "serif@any desire(eager policy why -101 -101 0)"},
       {"serif@any", ""},
       {"-", ""},
       {"auto(interestInContent)"},
       "ZV-auto{_failedInterestInContent} | "},
      {"check",
       "ZV-AUTO:CHECK_FOR_NEWER",
       [](ZVAutoAsset& asset, const Done& done) { asset.checkForNewer("why", policy(), 5, done); },
       [](ZVAutoAsset& asset) {
         return withOuts<Attributes>(
             [&](auto... outs) { return asset.checkForNewerSync("why", 5, outs...); });
       },
       "reader",
       {"serif@any desire(eager policy why 5 -101 0)", "serif@any desire(eager - why 5 -101 0)"},
       {"serif@2 1 newer", "serif@2 newer"},
       {"- 0 -", "- -"},
       {"auto(checkForNewer)", "found", kNoFound},
       "ZV-auto{_failedCheckForNewer} | "},
      {"availability",
       "ZV-AUTO:DETERMINE_IF_AVAILABLE",
       [](ZVAutoAsset& asset, const Done& done) { asset.determineIfAvailable("why", 0, done); },
       [](ZVAutoAsset& asset) {
         return withOuts<Attributes>(
             [&](auto... outs) { return asset.determineIfAvailableSync("why", 0, outs...); });
       },
       "reader",
       "serif@any desire(eager - why 0 -101 0)",
       "serif@2 found 2",
       "- -",
       {"auto(determineIfAvailable)", "found", kNoFound},
       "ZV-auto{_failedDetermineIfAvailable} | "},
      {"status",
       "ZV-AUTO:CURRENT_STATUS",
       [](ZVAutoAsset& asset, const Done& done) { asset.currentStatus(done); },
       [](ZVAutoAsset& asset) {
         return withOuts([&](auto error) { return asset.currentStatusSync(error); });
       },
       "reader",
       "serif@any",
       "status",
       "-",
       {"auto(currentStatus)", "found", kNoFound},
       "ZV-auto{_failedCurrentStatus} | "},
      {"lock",
       "ZV-AUTO:LOCK_CONTENT",
       [](ZVAutoAsset& asset, const Done& done) { asset.lockContent("why", policy(), 30, done); },
       [](ZVAutoAsset& asset) {
         return withOuts<Selector, Ref<ZVAutoAssetStatus>>(
             [&](auto... outs) { return asset.lockContentSync("why", 0, outs...); });
       },
       "reader",
       {"serif@any desire(eager policy why -2 30 0) proxy",
        "serif@any desire(eager - why 0 0 0) proxy"},
       {"serif@2 1 file:///content/2 -", "file:///content/2 serif@2 -"},
       {"serif@any 0 - -", "- serif@any -"},
       {"auto(lockContent)", "found", kNoFound},
       "ZV-auto{_failedLockContent} | "},
      {"map",
       "ZV-AUTO:MAP_LOCKED_CONTENT_TO_FARHOLD",
       [](ZVAutoAsset& asset, const Done& done) { asset.mapLockedContent("why", done); },
       [](ZVAutoAsset& asset) {
         return withOuts([&](auto error) { return asset.mapLockedContentSync("why", error); });
       },
       "reader",
       "serif@any desire(eager - why 0 0 0)",
       "serif@2",
       "-",
       {"auto(lockContent)", "found", kNoFound},
       "ZV-auto{_failedMapLockedContent} | "},
      {"continueLock",
       "ZV-AUTO:CONTINUE_LOCK_USAGE",
       [](ZVAutoAsset& asset, const Done& done) { asset.continueLockUsage("why", done); },
       [](ZVAutoAsset& asset) { return Ending::of(asset.continueLockUsageSync("why", policy())); },
       "reader",
       {"serif@any desire(eager - why -101 -101 0)",
        "serif@any desire(eager policy why -101 -101 0)"},
       {"serif@any", ""},
       {"serif@any", ""},
       {"auto(continueLockUsage)"},
       "ZV-auto{_failedContinueLockUsage} | "},
      {"endLock",
       "ZV-AUTO:END_LOCK_USAGE",
       [](ZVAutoAsset& asset, const Done& done) { asset.endLockUsage("why", done); },
       [](ZVAutoAsset& asset) { return Ending::of(asset.endLockUsageSync("why")); },
       "reader",
       "serif@any end(why 1)",
       {"serif@any", ""},
       {"serif@any", ""},
       {"auto(endLockUsage)"},
       "ZV-auto{_failedEndLockUsage} | "},
  };
}

std::vector<Case> selectorCases() {
  const ByForm selector{"serif@any", ""};
  const ByForm allSpecifiers{"ZVAutoAsset-all-asset-specifiers@any", ""};
  const auto named = [](const std::string& name) {
    return ByForm{"ZV-auto{+" + name + "}", "ZV-auto{+" + name + "Sync}"};
  };
  return {
      {"interest",
       "ZV-AUTO:INTEREST_IN_CONTENT",
       [](ZVAutoAsset&, const Done& done) {
         ZVAutoAsset::interestInContent("why", fonts(), policy(), done);
       },
       [](ZVAutoAsset&) {
         return Ending::of(ZVAutoAsset::interestInContentSync("why", fonts(), policy()));
       },
       named("interestInContent"),
       "serif@any desire(- policy why -101 -101 0)",
       selector,
       {"-", ""},
       {"auto(interestInContent)"},
       "ZV-auto{_failedInterestInContent} | "},
      {"availability",
       "ZV-AUTO:DETERMINE_IF_AVAILABLE",
       [](ZVAutoAsset&, const Done& done) {
         ZVAutoAsset::determineIfAvailable("why", fonts(), done);
       },
       [](ZVAutoAsset&) {
         return withOuts<Attributes>([](auto... outs) {
           return ZVAutoAsset::determineIfAvailableSync("why", fonts(), outs...);
         });
       },
       named("determineIfAvailable"),
       "serif@any desire(- - why -2 -101 0)",
       "serif@2 found 2",
       "- -",
       {"auto(determineIfAvailable)"},
       "ZV-auto{_failedDetermineIfAvailable} | "},
      {"endPrevious",
       "ZV-AUTO:END_PREVIOUS_LOCKS",
       [](ZVAutoAsset&, const Done& done) {
         ZVAutoAsset::endPreviousLocksOfReason("why", "earlier", fonts(), -7, done);
       },
       [](ZVAutoAsset&) {
         return Ending::of(
             ZVAutoAsset::endPreviousLocksOfReasonSync("why", "earlier", fonts(), -7));
       },
       "earlier",
       "serif@any end(why -7)",
       selector,
       selector,
       {"auto(endLockUsage)"},
       "ZV-auto{_failedEndLockUsage} | "},
      {"endAllOfReason",
       "ZV-AUTO:END_ALL_PREVIOUS_LOCKS",
       [](ZVAutoAsset&, const Done& done) {
         ZVAutoAsset::endAllPreviousLocksOfReason("why", "earlier", fonts(), done);
       },
       [](ZVAutoAsset&) {
         return Ending::of(ZVAutoAsset::endAllPreviousLocksOfReasonSync("why", "earlier", fonts()));
       },
       "earlier",
       "serif@any end(why -1)",
       selector,
       selector,
       {"auto(endLockUsage)"},
       "ZV-auto{_failedEndLockUsage} | "},
      {"endAllOfSelector",
       "ZV-AUTO:END_ALL_PREVIOUS_LOCKS",
       [](ZVAutoAsset&, const Done& done) {
         ZVAutoAsset::endAllPreviousLocksOfSelector(fonts(), "earlier", done);
       },
       [](ZVAutoAsset&) {
         return Ending::of(ZVAutoAsset::endAllPreviousLocksOfSelectorSync(fonts(), "earlier"));
       },
       "earlier",
       "serif@any end(- -1)",
       selector,
       selector,
       {"auto(endLockUsage)"},
       "ZV-auto{_failedEndLockUsage} | "},
      {"cancel",
       "ZV-AUTO:CANCEL_ACTIVITY_FOR_SELECTOR",
       [](ZVAutoAsset&, const Done& done) {
         ZVAutoAsset::cancelActivityForSelector(fonts(), done);
       },
       [](ZVAutoAsset&) { return Ending::of(ZVAutoAsset::cancelActivityForSelectorSync(fonts())); },
       named("cancelActivityForSelector"),
       "serif@any",
       selector,
       selector,
       {"auto(cancelActivity)"},
       "ZV-auto{_failedCancelActivity} | "},
      {"eliminateSelector",
       "ZV-AUTO:ELIMINATE_ALL_FOR_SELECTOR",
       [](ZVAutoAsset&, const Done& done) { ZVAutoAsset::eliminateAllForSelector(fonts(), done); },
       [](ZVAutoAsset&) { return Ending::of(ZVAutoAsset::eliminateAllForSelectorSync(fonts())); },
       named("eliminateAllForSelector"),
       "serif@any",
       selector,
       selector,
       {"auto(eliminateAll)"},
       "ZV-auto{_failedEliminate} | "},
      {"eliminateType",
       "ZV-AUTO:ELIMINATE_ALL_FOR_ASSET_TYPE",
       [](ZVAutoAsset&, const Done& done) { ZVAutoAsset::eliminateAllForAssetType("type", done); },
       [](ZVAutoAsset&) { return Ending::of(ZVAutoAsset::eliminateAllForAssetTypeSync("type")); },
       named("eliminateAllForAssetType"),
       "ZVAutoAsset-all-asset-specifiers@any",
       allSpecifiers,
       allSpecifiers,
       {"auto(eliminateAll)"},
       "ZV-auto{_failedEliminate} | "},
      {"eliminatePromoted",
       "ZV-AUTO:ELIMINATE_PROMOTED_NEVER_LOCKED_FOR_SELECTOR",
       [](ZVAutoAsset&, const Done& done) {
         ZVAutoAsset::eliminatePromotedNeverLockedForSelector(fonts(), done);
       },
       [](ZVAutoAsset&) {
         return Ending::of(ZVAutoAsset::eliminatePromotedNeverLockedForSelectorSync(fonts()));
       },
       named("eliminatePromotedNeverLockedForSelector"),
       "serif@any",
       selector,
       selector,
       {"auto(eliminateAll)"},
       "ZV-auto{_failedEliminate} | "},
  };
}

constexpr const char* kProgram = "autoasset_client_tests";

/// A payload whose instance names no particular update.
ByForm anyUpdate(const std::string& rest = "") {
  const std::string text =
      "ZVAutoAssetStage-target-os-version-specifier@ZVAutoAssetControl-target-build-version-version" +
      rest;
  return {text, text};
}

std::vector<Case> stagingCases() {
  constexpr std::string_view kNoStaging = "no staging-information provided by server";
  constexpr std::string_view kNoStaged = "no staged-information provided by server";
  return {
      {"determineGroups",
       "ZV-AUTO-STAGE:DETERMINE_GROUPS_AVAILABLE_FOR_UPDATE",
       [](ZVAutoAsset&, const Done& done) {
         ZVAutoAsset::stageDetermineGroupsAvailableForUpdate(update(), done);
       },
       [](ZVAutoAsset&) {
         return withOuts<Attributes>([](auto... outs) {
           return ZVAutoAsset::stageDetermineGroupsAvailableForUpdateSync(update(), outs...);
         });
       },
       kProgram,
       "9.1@B7 staging(update -)",
       "byGroup expected",
       "- -",
       {"auto(stageDetermineGroupsAvailableForUpdate)", "staging", kNoStaging},
       "ZV-auto(staging-client){_failedStageDetermineGroupsAvailableForUpdate} | "},
      {"determineAllForUpdate",
       "ZV-AUTO-STAGE:DETERMINE_ALL_AVAILABLE_FOR_UPDATE",
       [](ZVAutoAsset&, const Done& done) {
         ZVAutoAsset::stageDetermineAllAvailableForUpdate(marked("bare"), done);
       },
       [](ZVAutoAsset&) {
         return withOuts<std::uint64_t>([](auto... outs) {
           return ZVAutoAsset::stageDetermineAllAvailableForUpdateSync(
               Dictionary{{"mark", "half"}, {"Build", "B7"}}, outs...);
         });
       },
       kProgram,
       {"STAGE_GENERAL@STAGE_GENERAL staging(- bare)", "TargetOSVersion@B7 staging(- half)"},
       "all 700",
       "- 0",
       {"auto(stageDetermineAllAvailable)", "staging", kNoStaging},
       "ZV-auto(staging-client){_failedStageDetermineAllAvailable} | "},
      {"determineAll",
       "ZV-AUTO-STAGE:DETERMINE_ALL_AVAILABLE",
       [](ZVAutoAsset&, const Done& done) {
         ZVAutoAsset::stageDetermineAllAvailable("9.1", "B7", done);
       },
       [](ZVAutoAsset&) {
         return withOuts<std::uint64_t>([](auto... outs) {
           return ZVAutoAsset::stageDetermineAllAvailableSync("9.1", "B7", outs...);
         });
       },
       kProgram,
       "9.1@B7",
       "all 700",
       "- 0",
       {"auto(stageDetermineAllAvailable)", "staging", kNoStaging},
       "ZV-auto(staging-client){_failedStageDetermineAllAvailable} | "},
      {"downloadGroups",
       "ZV-AUTO-STAGE:DOWNLOAD_GROUPS",
       [](ZVAutoAsset&, const Done& done) {
         ZVAutoAsset::stageDownloadGroups(update(), true, 60, done, done);
       },
       [](ZVAutoAsset&) {
         return withOuts<Attributes>([](auto... outs) {
           return ZVAutoAsset::stageDownloadGroupsSync(update(), false, -3, outs...);
         });
       },
       kProgram,
       {"9.1@B7 desire(- - - -1 60 1) staging(update -) proxy",
        "9.1@B7 desire(- - - -2 -3 0) staging(update -) proxy"},
       "bytes assets",
       "- -",
       {"auto(stageDownloadGroups)", "staged", kNoStaged},
       "ZV-auto(staging-client){_failedStageDownloadGroups} | "},
      {"downloadAll",
       "ZV-AUTO-STAGE:DOWNLOAD_ALL",
       [](ZVAutoAsset&, const Done& done) { ZVAutoAsset::stageDownloadAll(60, nullptr, done); },
       [](ZVAutoAsset&) {
         return withOuts<std::int64_t>(
             [](auto... outs) { return ZVAutoAsset::stageDownloadAllSync(60, outs...); });
       },
       kProgram,
       anyUpdate(" desire(- - - -2 60 0) proxy"),
       "800 3",
       "0 0",
       {"auto(stageDownloadAll)", "staged", kNoStaged},
       "ZV-auto(staging-client){_failedStageDownloadAll} | "},
      {"cancel",
       "ZV-AUTO-STAGE:CANCEL_OPERATION",
       [](ZVAutoAsset&, const Done& done) { ZVAutoAsset::stageCancelOperation(done); },
       [](ZVAutoAsset&) { return Ending::of(ZVAutoAsset::stageCancelOperationSync()); },
       kProgram,
       anyUpdate(),
       "",
       "",
       {"auto(stageCancelOperation)"},
       "ZV-auto(staging-client){_failedStageCancelOperation} | "},
      {"purge",
       "ZV-AUTO-STAGE:PURGE_ALL",
       [](ZVAutoAsset&, const Done& done) { ZVAutoAsset::stagePurgeAll(done); },
       [](ZVAutoAsset&) { return Ending::of(ZVAutoAsset::stagePurgeAllSync()); },
       kProgram,
       anyUpdate(),
       "",
       "",
       {"auto(stagePurgeAll)"},
       "ZV-auto(staging-client){_failedStagePurgeAll} | "},
      {"erase",
       "ZV-AUTO-STAGE:ERASE_ALL",
       [](ZVAutoAsset&, const Done& done) { ZVAutoAsset::stageEraseAll(done); },
       [](ZVAutoAsset&) { return Ending::of(ZVAutoAsset::stageEraseAllSync()); },
       kProgram,
       anyUpdate(),
       "",
       "",
       {"auto(stageEraseAll)"},
       "ZV-auto(staging-client){_failedStageEraseAll} | "},
  };
}

std::vector<Case> suspensionCases() {
  const ByForm plain = anyUpdate(" suspendResumeForSoftwareUpdate|request");
  const auto failures = [](std::string_view operation) {
    return FailureTexts{.operation = operation,
                        .recordKey = "suspendResumeForSU",
                        .missingRecord = "unable to find responseInfo",
                        .missingReply = "missing response"};
  };
  return {
      {"estimate", "ZV-AUTO-SUSPEND-RESUME-SU:EVICTABLE_BYTES",
       [](ZVAutoAsset&, const Done& done) {
         ZVAutoAsset::estimateEvictableBytesForSoftwareUpdateWithCompletion(done);
       },
       [](ZVAutoAsset&) {
         return withOuts<std::uint64_t>(
             &ZVAutoAsset::estimateEvictableBytesForSoftwareUpdateSyncWithReturnEvictableBytesPtr);
       },
       kProgram, plain, "1 900", "0 0",
       failures("ZV-auto(suspend-resume-su-estimateEvictableBytes)"),
       "ZV-auto(ZV-auto(suspend-resume-su-estimateEvictableBytes))| error:"},
      {"suspend", "ZV-AUTO-SUSPEND-RESUME-SU:SUSPEND",
       [](ZVAutoAsset&, const Done& done) {
         ZVAutoAsset::suspendForSoftwareUpdateWithNeededBytes(4096, done);
       },
       [](ZVAutoAsset&) {
         return withOuts([](auto error) {
           return ZVAutoAsset::suspendForSoftwareUpdateSyncWithNeededBytes(4096, error);
         });
       },
       kProgram, anyUpdate(" suspendResumeForSoftwareUpdate|request|neededBytes:4096"), "1", "0",
       failures("suspendWithNeededBytes"), "ZV-auto(suspendWithNeededBytes)| error:"},
      {"resume", "ZV-AUTO-SUSPEND-RESUME-SU:RESUME",
       [](ZVAutoAsset&, const Done& done) {
         ZVAutoAsset::resumeFromSoftwareUpdateWithCompletion(done);
       },
       [](ZVAutoAsset&) {
         return withOuts(&ZVAutoAsset::resumeFromSoftwareUpdateSyncWithReturnResumeErrorPtr);
       },
       kProgram, plain, "1", "0", failures("resume"), "ZV-auto(resume)| error:"},
      {"status", "ZV-AUTO-SUSPEND-RESUME-SU:STATUS",
       [](ZVAutoAsset&, const Done& done) {
         ZVAutoAsset::suspendResumeStatusForSoftwareUpdateWithCompletion(done);
       },
       [](ZVAutoAsset&) {
         return withOuts(
             &ZVAutoAsset::suspendResumeStatusForSoftwareUpdateSyncWithReturnStatusErrorPtr);
       },
       kProgram, plain, "200", "0", failures("status"), "ZV-auto(status)| error:"},
  };
}

class OperationTest : public AutoAssetTest, public testing::WithParamInterface<Case> {
 protected:
  Ending perform(bool isSynchronous) {
    if (isSynchronous) {
      return GetParam().run(*asset);
    }
    const Done done{
        .queue = GetParam().client.async == "reader" ? queue : ZVAutoAsset::defaultDispatchQueue()};
    GetParam().start(*asset, done);
    return done.inbox.take();
  }
};

TEST_P(OperationTest, SendsItsRequestAndReadsEveryKindOfReply) {
  const Case& expected = GetParam();
  for (const bool isSynchronous : {false, true}) {
    SCOPED_TRACE(isSynchronous ? "synchronous" : "asynchronous");
    const auto form = isSynchronous ? &ByForm::sync : &ByForm::async;

    service.serve(&replyInFull);
    const Ending success = perform(isSynchronous);
    EXPECT_EQ(success.error, nullptr);
    EXPECT_EQ(success.results, expected.results.*form);

    const auto request = service.next();
    EXPECT_EQ(request.name(), expected.request);
    EXPECT_EQ(payloadText(request), expected.payload.*form);
    EXPECT_EQ(request.payload<ZVAutoAssetInfoInstance>("instance")->autoAssetClientName(),
              expected.client.*form);

    const std::string before = asset->description();
    expectCommonFailures(service, expected.failures, [&] {
      const Ending failure = perform(isSynchronous);
      EXPECT_EQ(failure.results, expected.resultsOnFailure.*form);
      return failure.error;
    });
    EXPECT_EQ(asset->description(), before);
  }
  EXPECT_EQ(log.await(expected.failureRecord).category, "Auto");
}

std::string nameOf(const testing::TestParamInfo<Case>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Handle, OperationTest, testing::ValuesIn(handleCases()), nameOf);
INSTANTIATE_TEST_SUITE_P(Selector, OperationTest, testing::ValuesIn(selectorCases()), nameOf);
INSTANTIATE_TEST_SUITE_P(Staging, OperationTest, testing::ValuesIn(stagingCases()), nameOf);
INSTANTIATE_TEST_SUITE_P(Suspension, OperationTest, testing::ValuesIn(suspensionCases()), nameOf);

TEST_F(AutoAssetTest, AFailedSetUpFailsEveryOperationWithTheSameError) {
  breakConnectionSetup();
  Ref<Error> failure;
  ZVAutoAsset::connectToServerFrameworkCompletion(
      [&](const Ref<Error>& error) { failure = error; });
  EXPECT_TRUE(
      isAutoAssetError(failure, 6104, "auto(connectToServerFrameworkCompletion)",
                       "unable to create shared BrindleConnectClient for the client process"));
  EXPECT_EQ(asset->infoInstance(), nullptr);

  for (const auto& cases : {handleCases(), selectorCases(), stagingCases(), suspensionCases()}) {
    for (const Case& each : cases) {
      EXPECT_EQ(each.run(*asset).error, failure) << each.request;
    }
  }
}

}  // namespace
}  // namespace orvane
