/*
 * Runs four clients in one process, for assets, for sets and for the control of each, and checks
 * that connecting one leaves the others able to decode their replies. A single fake service
 * answers all four from one set of records. The starting client is the test parameter, so each of
 * the four gets to connect first.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <set>
#include <string>

#include "orvane/autoasset/client/auto_asset.h"
#include "orvane/autoasset/control/control.h"
#include "orvane/autoasset/control/set_control.h"
#include "orvane/autoasset/records/info_control.h"
#include "orvane/autoasset/records/info_found.h"
#include "orvane/autoasset/sets/auto_asset_set.h"
#include "orvane/autoasset/sets/info_control.h"
#include "orvane/autoasset/sets/info_desire.h"
#include "orvane/autoasset/sets/info_found.h"
#include "orvane/autoasset/sets/info_instance.h"
#include "tests/autoasset/fixture.h"

namespace orvane {
namespace {

Ref<ZVAutoAssetSelector> selector() {
  return ZVAutoAssetSelector::initForAssetType("com.torvex.Orvane.Fonts", "serif");
}

bool askAboutAsset() {
  return ZVAutoAsset::initForClientName("client", selector())->currentStatusSync() != nullptr;
}

bool askAboutSet() {
  const auto set = ZVAutoAssetSet::initUsingClientDomain({
      .clientDomainName = "domain",
      .autoAssetSetClientName = "client",
      .assetSetIdentifier = "set",
  });
  return set->currentSetStatusSync() != nullptr;
}

bool askControl() { return ZVAutoAssetControl::activeJobSummary(false).has_value(); }
bool askSetControl() { return ZVAutoAssetSetControl::activeSetJobSummary(false).has_value(); }

// The parameter indexes this array and the suite takes its range from the array's size, so a
// client added here also gets its turn in the lead.
constexpr std::array kClients{askAboutAsset, askAboutSet, askControl, askSetControl};

/// The parameter is the client that connects first.
using CoexistenceTest = testing::TestWithParam<std::size_t>;

TEST_P(CoexistenceTest, NoClientUndoesTheAllowlistsOfAnother) {
  // The service needs the request records of all four clients, because one instance decodes their
  // messages.
  test::AutoAssetService service{
      classes<ZVAutoAssetInfoInstance, ZVAutoAssetInfoControl, ZVAutoAssetSetInfoInstance,
              ZVAutoAssetSetInfoDesire, ZVAutoAssetSetInfoControl>()};
  service.replyWith({
      {"found", ZVAutoAssetInfoFound::initForSelector(selector(), std::nullopt, std::nullopt,
                                                      std::make_shared<ZVAutoAssetStatus>())},
      {"setFound", ZVAutoAssetSetInfoFound::initForAssetSetIdentifier(
                       "set", std::make_shared<ZVAutoAssetSetStatus>())},
      {"jobSummary", Array{std::make_shared<ZVAutoAssetSummary>()}},
      // Both control clients register this reply, and only one of them admits an overview.
      {"setJobSummary", Array{std::make_shared<ZVAutoAssetSetSummary>(),
                              std::make_shared<ZVAutoAssetSetOverview>()}},
  });

  std::set<std::string> identifiers;
  // The second round asks again once all clients have connected, when a later one could have
  // replaced the classes of an earlier one. With parameter 2 the order is 2, 3, 0, 1, 2, 3, 0, 1.
  for (std::size_t turn = 0; turn < 2 * kClients.size(); ++turn) {
    const std::size_t client = (GetParam() + turn) % kClients.size();
    EXPECT_TRUE(kClients[client]()) << "client " << client << " in turn " << turn;
    identifiers.insert(service.next().message().clientID);
  }
  // Eight requests must carry four identifiers: a client keeps its own over both rounds and shares
  // it with no other.
  EXPECT_EQ(identifiers.size(), kClients.size());
}

INSTANTIATE_TEST_SUITE_P(WhicheverIsFirst, CoexistenceTest,
                         testing::Range<std::size_t>(0, kClients.size()));

}  // namespace
}  // namespace orvane
