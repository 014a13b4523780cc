#include "tests/autoasset/client/fixture.h"

namespace orvane {
namespace {

using namespace test;

using GroupsCalls = Calls<Attributes, Attributes, Ref<Error>>;

/// The attributes that only the synchronous forms find enough.
Dictionary partialUpdate() {
  return {{"OSVersion", "9.1"}, {"Build", "B7"}, {"GroupNames", Array{"required"}}};
}

testing::AssertionResult refusesGroups(const Ref<Error>& error, std::string_view operation,
                                       std::string_view osVersion, std::string_view build,
                                       std::string_view groups) {
  return isAutoAssetError(
      error, 6102, operation,
      formatText(
          "pre-SU-staging by group with missing required updateAttributes | assetTargetOSVersion:%@ | assetTargetBuildVersion:%@ | assetTrainName:MISSING | assetRestoreVersion:MISSING | assetGroupNames:%@",
          osVersion, build, groups));
}

class StaticOperationTest : public AutoAssetTest {
 protected:
  void expectNothingSent() {
    service.replyWith();
    ZVAutoAsset::stageEraseAllSync();
    EXPECT_EQ(service.requestCount(), 1U);
  }

  const Calls<Selector, Ref<Error>> completed{ZVAutoAsset::defaultDispatchQueue()};
};

TEST_F(StaticOperationTest, WithoutACompletionNothingIsSent) {
  ZVAutoAsset::interestInContent("why", fonts(), ZVAutoAsset::SelectorCompletion());
  ZVAutoAsset::endAllPreviousLocksOfSelector(fonts(), "earlier", nullptr);
  ZVAutoAsset::endAllPreviousLocksOfSelector(fonts(), nullptr);
  ZVAutoAsset::eliminateAllForSelector(fonts(), nullptr);
  ZVAutoAsset::stageDetermineAllAvailableForUpdate(partialUpdate(), nullptr);
  ZVAutoAsset::stagePurgeAll(nullptr);

  for (const auto& [tag, name] :
       {std::pair("ZV-auto", "+interestInContent"),
        {"ZV-auto", "+endAllPreviousLocksOfSelector"},
        {"ZV-auto", "+eliminateAllForSelector"},
        {"ZV-auto(staging-client)", "+stageDetermineAllAvailableForUpdate"},
        {"ZV-auto(staging-client)", "+stagePurgeAll"}}) {
    EXPECT_TRUE(log.contains(formatText(
        "%@{%@} | no client completion block | %@:MissingParameter(6102)", tag, name, name)));
  }
  expectNothingSent();
}

TEST_F(StaticOperationTest, AMissingSelectorIsRefused) {
  const auto isRefusal = [](const Ref<Error>& error) {
    return isAutoAssetError(error, 6102, "auto(initForClientName)",
                            "assetSelector is a required parameter that was not provided");
  };
  ZVAutoAsset::cancelActivityForSelector(nullptr, completed.callback());
  EXPECT_TRUE(isRefusal(std::get<1>(completed.take())));
  EXPECT_TRUE(isRefusal(ZVAutoAsset::interestInContentSync("why", Selector())));

  Attributes attributes = marked("untouched");
  Ref<Error> error;
  EXPECT_EQ(ZVAutoAsset::determineIfAvailableSync("why", nullptr, &attributes, &error), nullptr);
  EXPECT_TRUE(isRefusal(error));
  EXPECT_EQ(attributes, marked("untouched"));
  expectNothingSent();
}

TEST_F(StaticOperationTest, TheOlderFormsAlwaysFail) {
  const Selector selector = fonts();
  ZVAutoAsset::endPreviousLocksOfReason("why", selector, 1, completed.callback());
  ZVAutoAsset::endAllPreviousLocksOfReason("why", selector, completed.callback());
  ZVAutoAsset::endAllPreviousLocksOfSelector(selector, completed.callback());
  for (const int code : {6102, 6102, 6801}) {
    const auto [given, error] = completed.take();
    EXPECT_EQ(given, selector);
    EXPECT_EQ(error->code(), code);
  }
  EXPECT_EQ(ZVAutoAsset::endPreviousLocksOfReasonSync("why", selector, 1)->code(), 6102);
  EXPECT_EQ(ZVAutoAsset::endAllPreviousLocksOfReasonSync("why", selector)->code(), 6102);
  EXPECT_EQ(ZVAutoAsset::endAllPreviousLocksOfSelectorSync(selector)->code(), 6801);
  expectNothingSent();
}

TEST_F(StaticOperationTest, GroupsNeedTheirUpdateAttributes) {
  const GroupsCalls calls(ZVAutoAsset::defaultDispatchQueue());
  ZVAutoAsset::stageDetermineGroupsAvailableForUpdate(partialUpdate(), calls.callback());
  EXPECT_TRUE(refusesGroups(std::get<2>(calls.take()),
                            "auto(stageDetermineGroupsAvailableForUpdate)", "9.1", "B7", "Y"));
  ZVAutoAsset::stageDownloadGroups(partialUpdate(), true, 0, nullptr, calls.callback());
  EXPECT_TRUE(refusesGroups(std::get<2>(calls.take()), "auto(stageDownloadGroups)", "9.1", "B7",
                            "present"));

  Attributes byGroup = marked("untouched");
  Ref<Error> error;
  const Dictionary wrongKinds{{"OSVersion", 9}, {"Build", "B7"}, {"GroupNames", "required"}};
  ZVAutoAsset::stageDetermineGroupsAvailableForUpdateSync(wrongKinds, &byGroup, &error);
  EXPECT_TRUE(refusesGroups(error, "auto(stageDetermineGroupsAvailableForUpdateSync)", "MISSING",
                            "B7", "MISSING"));
  ZVAutoAsset::stageDownloadGroupsSync(std::nullopt, true, 0, &byGroup, &error);
  EXPECT_TRUE(
      refusesGroups(error, "auto(stageDownloadGroupsSync)", "MISSING", "MISSING", "MISSING"));
  EXPECT_EQ(byGroup, marked("untouched"));
  EXPECT_TRUE(log.contains(
      "ZV-auto(staging-client){stageDownloadGroupsSync} | MISSING required information | failureReason:pre-SU-staging"));
  expectNothingSent();
  EXPECT_TRUE(log.contains("ZV-auto(staging-client){_successStageEraseAll} | SUCCESS"));

  ZVAutoAsset::stageDetermineGroupsAvailableForUpdateSync(partialUpdate());
  ZVAutoAsset::stageDownloadGroupsSync(partialUpdate(), true, 0);
  EXPECT_EQ(service.requestCount(), 3U);
}

TEST_F(StaticOperationTest, StagingProgressComesInOrderAheadOfTheCompletion) {
  constexpr int kReports = 50;
  service.serve([](const standin::BrindleExchange& request) {
    for (int bytes = 0; bytes < kReports; ++bytes) {
      request.progress(statusWith({.downloadedNetworkBytes = bytes}));
    }
    request.reply({{"staged", ZVAutoAssetInfoStaged::initWithTotalStagedBytes(kReports, 1)}});
  });
  const Inbox<std::int64_t> seen;
  ZVAutoAsset::stageDownloadAll(
      0,
      [seen](const Ref<ZVAutoAssetStatus>& status, const Ref<Error>& /*error*/) {
        EXPECT_TRUE(ZVAutoAsset::defaultDispatchQueue()->isCurrent());
        seen.put(status->downloadedNetworkBytes);
      },
      [seen](std::uint64_t bytes, std::int64_t /*assets*/, const Ref<Error>& /*error*/) {
        seen.put(static_cast<std::int64_t>(bytes));
      });
  for (int bytes = 0; bytes <= kReports; ++bytes) {
    ASSERT_EQ(seen.take(), bytes);
  }
  EXPECT_TRUE(log.contains("ZV-auto(staging-client){_successStageDownloadAll} | staged:"));
}

}  // namespace
}  // namespace orvane
