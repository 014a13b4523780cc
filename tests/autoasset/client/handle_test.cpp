#include <unistd.h>

#include <atomic>
#include <thread>

#include "catalogue/support/log.h"
#include "platform/system/files.h"
#include "platform/system/root.h"
#include "tests/autoasset/client/fixture.h"

namespace orvane {
namespace {

using namespace test;

using LockCalls = Calls<Selector, bool, std::optional<Url>, Ref<ZVAutoAssetStatus>, Ref<Error>>;

Dictionary lockReply(const std::string& version) {
  return {{"found", found(version)},
          {"desire", ZVAutoAssetInfoDesire::initWithDesiredCategory({.desireReason = "echo"})}};
}

OptionalString versionAskedFor(const standin::BrindleExchange& request) {
  return request.payload<ZVAutoAssetInfoInstance>("instance")->clientAssetSelector()->assetVersion;
}

TEST(AutoAssetHandle, NeedsANameAndASelector) {
  const auto refuses = [](OptionalString name, Selector selector, std::string_view text) {
    Ref<Error> error;
    EXPECT_EQ(ZVAutoAsset::initForClientName(std::move(name), std::move(selector), &error),
              nullptr);
    return isAutoAssetError(error, 6102, "auto(initForClientName)", text);
  };
  EXPECT_TRUE(
      refuses("reader", nullptr, "assetSelector is a required parameter that was not provided"));
  EXPECT_TRUE(refuses(std::nullopt, fonts(),
                      "autoAssetClientName is a required parameter that was not provided"));
  EXPECT_TRUE(refuses(
      std::nullopt, nullptr,
      "autoAssetClientName and assetSelector are required parameters yet neither was provided"));

  Ref<Error> error = Error::make("stale", 1);
  const auto asset = ZVAutoAsset::initForClientName("reader", fonts(), &error);
  EXPECT_EQ(error, nullptr);
  EXPECT_EQ(asset->completionDispatchQueue()->label(), "com.torvex.Orvane.autoasset.client");
  EXPECT_EQ(asset->description(),
            "reader(" + fonts()->summary() + ")|byPolicy|unlocked|attribs:(null)");
}

TEST(AutoAssetHandle, StartUpIsCompleteOnceTheMarkerExists) {
  const std::string folder = rootedPath("/.nofollow/private/var/run");
  ASSERT_TRUE(createDirectories(folder));
  EXPECT_FALSE(ZVAutoAsset::hasStartupActivatedCompletedOnce());
  ASSERT_TRUE(replaceFile(folder + "/OrvaneStartupActivation.doneThisBoot", Data()));
  EXPECT_TRUE(ZVAutoAsset::hasStartupActivatedCompletedOnce());
}

TEST_F(AutoAssetTest, RequestsNameTheProcess) {
  service.replyWith();
  asset->interestInContentSync("why");
  const auto request = service.next();
  const auto instance = request.payload<ZVAutoAssetInfoInstance>("instance");
  EXPECT_EQ(instance->clientProcessName(), "autoasset_client_tests");
  EXPECT_EQ(instance->clientProcessID(), getpid());
  EXPECT_EQ(instance->frameworkInstanceUUID(), ZVAutoAsset::frameworkInstanceUUID());
  EXPECT_EQ(request.message().clientID, ZVAutoAsset::frameworkInstanceUUID().text());
  EXPECT_TRUE(log.contains(
      "ZV-auto(FRAMEWORK_VERSION:2.1.2) | build environment:|TARGET_CPU_X86_64|TARGET_OS_KEL|ZV_TARGET_OS_HOLLIN|"));
  EXPECT_TRUE(
      log.contains("ZV-auto{_successInterestInContent} | " + fonts()->summary() + " | SUCCESS"));
}

TEST_F(AutoAssetTest, LocksAreCountedAndTheLastEndForgetsAllButTheAttributes) {
  for (const char* version : {"1", "2"}) {
    service.replyWith(lockReply(version));
    asset->lockContentSync("why", 0);
    EXPECT_EQ(versionAskedFor(service.next()), std::nullopt);
  }
  const std::string head = "reader(" + fonts()->summary() + ")|desired:eager|";
  const std::string locked =
      head + "locked:" + fonts("2")->summary() + "(echo)|URL:/content/2(w/attribs)";
  EXPECT_EQ(asset->locksOfContent(), 2);
  EXPECT_EQ(asset->summary(), locked);

  asset->continueLockUsageSync("why");
  EXPECT_EQ(versionAskedFor(service.next()), "2");
  asset->endLockUsageSync("why");
  EXPECT_EQ(versionAskedFor(service.next()), "2");
  EXPECT_EQ(asset->locksOfContent(), 1);
  EXPECT_EQ(asset->summary(), locked);

  for (int round = 0; round < 2; ++round) {
    asset->endLockUsageSync("why");
    EXPECT_EQ(asset->locksOfContent(), 0);
    EXPECT_EQ(asset->summary(), head + "unlocked(w/attribs)");
  }
  EXPECT_EQ(asset->assetAttribute("mark"), "newer");
  EXPECT_FALSE(log.contains("cleared locksOfContent"));

  asset->setLocksOfContent(-4);
  asset->endLockUsageSync("why");
  EXPECT_EQ(asset->locksOfContent(), 0);
  EXPECT_TRUE(log.contains("| end lock when locksOfContent=-4 | cleared locksOfContent"));
}

TEST_F(AutoAssetTest, ALockWithoutCompletionIsStillTakenAndItsExtensionConsumed) {
  service.replyWith({{"found", found("1", nullptr)},
                     {"sandboxExtensionKey", rootedPath("/")},
                     {"sandboxExtensionPathKey", "/content/1"}});
  asset->lockContent("why", 0, nullptr);
  log.await("ZV-auto{_successLockContent} | ");
  EXPECT_TRUE(log.contains("consumed sandbox extension for path /content/1"));
  EXPECT_EQ(asset->locksOfContent(), 1);
  EXPECT_EQ(asset->contentLockedReason(), std::nullopt);
  EXPECT_EQ(asset->assetAttributes(), std::nullopt);
}

TEST_F(AutoAssetTest, LockProgressComesOnTheQueueOfItsForm) {
  service.serve([](const standin::BrindleExchange& request) {
    request.progress(Value());
    request.progress(fonts());
    request.progress(statusWith({.downloadedNetworkBytes = 5}));
    request.reply(lockReply("1"));
  });
  const ProgressCalls ofAsync(ZVAutoAsset::defaultDispatchQueue());
  const ProgressCalls ofSync(queue);
  asset->lockContent("why", 30, ofAsync.callback(), nullptr);
  asset->lockContentSync("why", 30, nullptr, nullptr, nullptr, ofSync.callback());

  for (const ProgressCalls& calls : {ofAsync, ofSync}) {
    EXPECT_TRUE(service.next().payload<ZVAutoAssetInfoDesire>("desire")->downloadProgressDesired());
    const auto [status, error] = calls.take();
    EXPECT_EQ(status->downloadedNetworkBytes, 5);
    EXPECT_EQ(error, nullptr);
  }
  EXPECT_TRUE(log.contains(
      "ZV-auto{_newProxyObjectForLockProgressBlock} | no progress provided | no progress reported to client at this time"));
  EXPECT_TRUE(log.contains(
      "ZV-auto{_newProxyObjectForLockProgressBlock} | no progress provided | unexpected type for statusWithProgress"));

  asset->lockContentSync("why", 30);
  EXPECT_TRUE(log.contains("ZV-auto{_lockContentStatusProgress} | no client progress block | "));
}

TEST_F(AutoAssetTest, SearchesChangeOnlyAHandleWithoutALocation) {
  service.replyWith({{"found", found("1")}});
  asset->checkForNewerSync("why", 0);
  EXPECT_EQ(asset->assetAttributes(), marked("newer"));
  EXPECT_EQ(asset->localContentURL(), std::nullopt);

  service.replyWith({{"found", found("1", nullptr)}});
  const Calls<Selector, bool, Attributes, Ref<Error>> checked(queue);
  asset->checkForNewer("why", 0, checked.callback());
  EXPECT_FALSE(std::get<bool>(checked.take()));
  EXPECT_EQ(asset->assetAttributes(), std::nullopt);

  asset->determineIfAvailableSync("why", 0);
  service.replyWith({{"found", found("2")}});
  asset->determineIfAvailableSync("why", 0);
  asset->checkForNewerSync("why", 0);
  EXPECT_EQ(asset->assetAttributes(), marked("found 1"));
  EXPECT_TRUE(asset->summary().ends_with("|locked:(null)((null))|URL:/content/1(w/attribs)"));
}

TEST_F(AutoAssetTest, ANewerVersionErrorFailsSearchesButNotTheStatus) {
  service.replyWith(
      {{"found", found("1", statusWith({.newerVersionError = Error::make("search", 7)}))}});
  Ref<Error> error;
  EXPECT_EQ(asset->checkForNewerSync("why", 0, nullptr, &error), nullptr);
  EXPECT_EQ(error->code(), 7);
  EXPECT_EQ(asset->determineIfAvailableSync("why", 0), nullptr);
  EXPECT_EQ(asset->localContentURL(), std::nullopt);
  EXPECT_NE(asset->currentStatusSync(), nullptr);

  service.replyWith({{"found", found("1", nullptr)}});
  EXPECT_EQ(asset->currentStatusSync(&error), nullptr);
  EXPECT_TRUE(isAutoAssetError(error, 6104, "auto(currentStatus)",
                               "found-information yet no status provided"));
}

TEST_F(AutoAssetTest, ADecodedHandleKeepsItsLockFieldsButNotItsCountOrQueue) {
  service.replyWith(lockReply("1"));
  asset->lockContentSync("why", 0);
  asset->setAssetAttributes(
      Dictionary{{7, "number"}, {"url", Url::fileUrl("/a")}, {"null", Null()}});
  EXPECT_FALSE(asset->assetAttribute(7).isPresent());

  const auto decoded = roundTrip(asset);
  EXPECT_EQ(decoded->description(), asset->description());
  EXPECT_EQ(decoded->locksOfContent(), 0);

  const Calls<Selector, Ref<Error>> ended(ZVAutoAsset::defaultDispatchQueue());
  decoded->endLockUsage("why", ended.callback());
  ended.take();
  EXPECT_EQ(decoded->contentLockedSelector(), nullptr);
}

TEST_F(AutoAssetTest, ADroppedHandleLivesUntilItsReplyHasBeenHandled) {
  // Only the request holds this one; the other is held by its progress callback as well.
  auto bare = ZVAutoAsset::initForClientName("reader", fonts(), queue);
  const std::weak_ptr<ZVAutoAsset> droppedBare = bare;
  const Calls<Selector, Attributes, Ref<Error>> searched(queue);
  bare->determineIfAvailable("why", 0, searched.callback());
  bare.reset();
  const auto search = service.next();

  const LockCalls locked(queue);
  const std::weak_ptr<ZVAutoAsset> dropped = asset;
  asset->lockContent(
      "why", 30, [kept = asset](const auto&, const auto&) {}, locked.callback());
  asset.reset();
  const auto request = service.next();
  EXPECT_FALSE(droppedBare.expired());
  EXPECT_FALSE(dropped.expired());
  search.reply({{"found", found("1")}});
  EXPECT_EQ(std::get<Attributes>(searched.take()), marked("found 1"));
  request.reply(lockReply("1"));
  EXPECT_TRUE(std::get<bool>(locked.take()));

  // Replies are delivered one at a time, so the first is done with once a second has come.
  service.replyWith();
  const Calls<Ref<Error>> later(ZVAutoAsset::defaultDispatchQueue());
  ZVAutoAsset::stagePurgeAll(later.callback());
  later.take();
  EXPECT_TRUE(droppedBare.expired());
  EXPECT_TRUE(dropped.expired());
}

TEST_F(AutoAssetTest, AReaderNeverSeesHalfALock) {
  service.replyWith(lockReply("1"));
  std::atomic<bool> isDone = false;
  std::thread reader([&] {
    while (!isDone) {
      const auto copy = roundTrip(asset);
      EXPECT_EQ(copy->contentLockedSelector() != nullptr, copy->localContentURL().has_value());
      EXPECT_EQ(asset->summary().find("(null))|URL"), std::string::npos);
      EXPECT_NE(asset->lockedInfoInstance(), nullptr);
    }
  });
  for (int round = 0; round < 100; ++round) {
    asset->lockContentSync("why", 0);
    asset->endLockUsageSync("why");
  }
  isDone = true;
  reader.join();
}

TEST_F(AutoAssetTest, ADecryptionKeyReachesTheServiceButNoText) {
  const Data key = Data(std::string_view("sesame"));
  const auto selector = ZVAutoAssetSelector::initForAssetType("type", "serif", key);
  const auto secret = ZVAutoAsset::initForClientName("reader", selector);
  service.replyWith({{"found", ZVAutoAssetInfoFound::initForSelector(selector, {}, {}, nullptr)}});
  secret->lockContentSync("why", 0);
  autoAssetLog().write(LogLevel::kInfo, secret->description());
  secret->endLockUsageSync("why");

  EXPECT_EQ(service.next()
                .payload<ZVAutoAssetInfoInstance>("instance")
                ->clientAssetSelector()
                ->downloadDecryptionKey(),
            key);
  EXPECT_FALSE(log.contains("sesame"));
  EXPECT_FALSE(log.contains(Value(key).description()));
}

}  // namespace
}  // namespace orvane
