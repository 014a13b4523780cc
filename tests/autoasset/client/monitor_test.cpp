#include "orvane/autoasset/client/monitor.h"

#include "tests/autoasset/fixture.h"

namespace orvane {
namespace {

testing::AssertionResult isNotImplemented(const Ref<Error>& error, std::string_view method) {
  return test::isAutoAssetError(error, 6801, formatText("auto-monitor(%@)", method),
                                "ZVAutoAsset-under-development");
}

TEST(AutoAssetMonitor, DeclinesEverything) {
  const auto selector = ZVAutoAssetSelector::initForAssetType("type", "specifier");
  const auto monitor = ZVAutoAssetMonitor::initForClientName("reader", selector, nullptr, nullptr);
  const auto kinds = ZVAutoAssetNotifications::init();
  kinds->assetPurged = true;

  const test::Calls<Ref<ZVAutoAssetSelector>, Ref<ZVAutoAssetNotifications>, Ref<Error>> calls(
      Queue::concurrent());
  const auto expectAnswer = [&](std::string_view method) {
    const auto [given, notifications, error] = calls.take();
    EXPECT_EQ(given, selector);
    EXPECT_FALSE(notifications->assetPurged);
    EXPECT_TRUE(isNotImplemented(error, method));
  };
  monitor->registerForNotifications(nullptr);
  monitor->registerForNotifications(calls.callback());
  expectAnswer("registerForNotifications");
  monitor->registerForNotifications(kinds, calls.callback());
  expectAnswer("registerForNotifications:");
  monitor->cancelRegistration(calls.callback());
  expectAnswer("cancelRegistration:");

  EXPECT_TRUE(
      isNotImplemented(monitor->registerForNotificationsSync(), "registerForNotificationsSync"));
  EXPECT_TRUE(isNotImplemented(monitor->registerForNotificationsSync(kinds),
                               "registerForNotificationsSync:"));
  EXPECT_TRUE(isNotImplemented(monitor->cancelRegistrationSync(), "cancelRegistrationSync"));
}

TEST(AutoAssetMonitor, ArchivesNothing) {
  const auto monitor = ZVAutoAssetMonitor::initForClientName("reader", nullptr, nullptr, nullptr);
  EXPECT_EQ(monitor->notificationDispatchQueue()->label(),
            "com.torvex.Orvane.framework.autoassetmonitor");

  const auto decoded = test::roundTrip(monitor);
  EXPECT_EQ(decoded->autoAssetClientName(), std::nullopt);
  EXPECT_EQ(decoded->notificationDispatchQueue(), nullptr);
}

}  // namespace
}  // namespace orvane
