#include "standin/fixture_services.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "orvane/orvane.h"
#include "platform/system/files.h"
#include "tests/support/inbox.h"
#include "tests/support/log_capture.h"

namespace orvane {
namespace {

using standin::FixtureServices;
using standin::kGreetingsType;
using Names = std::vector<std::string>;

/// Specifier and version of each asset that passes the filters.
Names find(const Dictionary& filters, ZVQueryReturnTypes population = ZVCatalogOnly) {
  const auto query = ZVAssetQuery::initWithType(kGreetingsType);
  query->returnTypes(population);
  for (const auto& [key, values] : filters) {
    query->addKeyValueArray(key, values);
  }
  EXPECT_EQ(query->queryMetaDataSync(), ZVQuerySuccessful);
  Names names;
  for (const Ref<ZVAsset>& asset : query->results().value()) {
    names.push_back(formatText("%@ %@", asset->assetProperty("AssetSpecifier"),
                               asset->assetProperty("AssetVersion")));
  }
  return names;
}

TEST(FixtureServices, FiltersNarrowAQuery) {
  const FixtureServices services;
  EXPECT_EQ(find({{"AssetSpecifier", Array{"fr", "el"}}}), (Names{"fr 1.0", "el 1.1"}));
  EXPECT_EQ(find({{"AssetSpecifier", Array{"en"}}, {"AssetVersion", Array{"1.0"}}}),
            Names{"en 1.0"});
  EXPECT_EQ(find({{"Script", Array{Null()}}}), Names());
  EXPECT_EQ(find({{"Colour", Array{Null()}}}).size(), 4U);
}

TEST(FixtureServices, ADownloadWritesWhatAPurgeRemoves) {
  const FixtureServices services;
  const auto query = ZVAssetQuery::initWithType(kGreetingsType);
  query->queryMetaDataSync();
  const Ref<ZVAsset> asset = query->results().value().at(0);
  const std::string file = asset->getLocalFilePath().value() + "/content.txt";

  const test::Inbox<ZVDownloadResult> results;
  asset->startDownload(results.callback());
  EXPECT_EQ(results.take(), ZVDownloadSuccessful);
  EXPECT_EQ(readFile(file), Data("Hello, world.\n"));
  EXPECT_EQ(find({}, ZVInstalledOnly), Names{"en 1.0"});

  EXPECT_EQ(asset->purgeSync(), ZVPurgeSucceeded);
  EXPECT_FALSE(fileExists(file));
  EXPECT_EQ(find({}, ZVInstalledOnly), Names());
  EXPECT_EQ(asset->purgeSync(), ZVPurgeAssetDidntExist);
}

TEST(FixtureServices, EveryClientAtOnceLeavesNoLockBehind) {
  const FixtureServices services;
  const auto useEverything = [] {
    const auto asset = ZVAutoAsset::initForClientName(
        "client", ZVAutoAssetSelector::initForAssetType(kGreetingsType, "en"));
    const auto set = ZVAutoAssetSet::initUsingClientDomain({
        .clientDomainName = "domain",
        .assetSetIdentifier = "set",
        .autoAssetEntries =
            std::vector{ZVAutoAssetSetEntry::initForAssetType(kGreetingsType, "fr")},
    });
    for (int round = 0; round < 10; ++round) {
      EXPECT_TRUE(asset->lockContentSync("reason", kWaitDefault));
      const OptionalString instance = set->lockAtomicSync("reason", std::nullopt, kWaitDefault);
      EXPECT_FALSE(asset->continueLockUsageSync("reason"));
      EXPECT_FALSE(set->continueAtomicLockSync("reason", instance));
      EXPECT_EQ(ZVAutoAssetControl::lockedAssetSummary(false).value().size(), 1U);
      EXPECT_EQ(ZVAutoAssetSetControl::lockedAssetSetSummary(false).value().size(), 1U);
      EXPECT_EQ(ZVAutoAssetSetControl::assetSetsOverview().value().size(), 1U);
      EXPECT_FALSE(set->endAtomicLockSync("reason", instance));
      EXPECT_FALSE(asset->endLockUsageSync("reason"));
    }
  };
  std::vector<std::jthread> threads(4);
  for (std::jthread& thread : threads) {
    thread = std::jthread(useEverything);
  }
  threads.clear();

  EXPECT_TRUE(ZVAutoAssetControl::lockedAssetSummary(false).value().empty());
  EXPECT_TRUE(ZVAutoAssetSetControl::lockedAssetSetSummary(false).value().empty());
  const auto statistics = ZVAutoAssetControl::controlStatistics(false);
  EXPECT_EQ(statistics->totalClientRepliesSuccess->lockContent, 40);
  EXPECT_EQ(statistics->totalDownloaded->fullAssets, 1);
}

TEST(FixtureServices, KeepsPushChannels) {
  const FixtureServices services;
  const auto controller = ZVPushNotificationController::init();
  for (const char* channel : {"b", "a", "c"}) {
    controller->subscribeToChannelWithIdentifier(channel);
  }
  controller->unsubscribeToChannelWithIdentifier("c");
  EXPECT_EQ(controller->subscribedChannelIDs(), (Names{"a", "b"}));
  controller->unsubscribeFromAllChannels();
  EXPECT_EQ(controller->subscribedChannelIDs(), Names());

  const test::LogCapture log;
  controller->triggerNotificationWithPayload(Dictionary{{"news", "fresh greetings"}});
  log.await("fresh greetings");
}

TEST(FixtureServices, AWrapperMayInjectAFault) {
  std::atomic<int> requests = 0;
  const FixtureServices services(standin::greetings(),
                                 [&](auto /*service*/, const auto& request, const auto& script) {
                                   if (++requests == 1) {
                                     request.hangUp();
                                   } else {
                                     script(request);
                                   }
                                 });
  EXPECT_EQ(find({}).size(), 4U);
  EXPECT_EQ(requests, 2);
}

}  // namespace
}  // namespace orvane
