// The shared library as a guest of another program, whose service is this process.

#include <gtest/gtest.h>

#include <optional>

#include "platform/system/child_process.h"
#include "standin/fixture_services.h"
#include "tests/host/plugin.h"
#include "tests/support/inbox.h"

namespace orvane {
namespace {

std::unique_ptr<ChildProcess> startHost(const std::string& scenario) {
  return ChildProcess::start({.program = ORVANE_HOST,
                              .arguments = {scenario},
                              .input = ChildProcess::Stream::kPipe,
                              .output = ChildProcess::Stream::kPipe});
}

/// The exit status of a host that goes on with an unanswered request on every channel.
int statusWithRequestsInFlight(const std::string& scenario) {
  const test::Inbox<bool> arrivals;
  std::optional<standin::FixtureServices> services;
  services.emplace(standin::greetings(), [&](const auto&...) { arrivals.put(true); });
  const auto host = startHost(scenario);
  for (int channel = 0; channel < test::kChannelCount; ++channel) {
    arrivals.take();
  }
  host->closeInput();
  host->readOutput();
  services.reset();
  return host->wait();
}

TEST(Host, LoadingStartsNoThreadAndOpensNothing) { EXPECT_EQ(startHost("load")->wait(), 0); }

TEST(Host, MayReturnFromMainWithRequestsInFlight) {
  EXPECT_EQ(statusWithRequestsInFlight("return"), 0);
}

TEST(Host, RequestsMayEndWhileTheProcessExits) {
  EXPECT_EQ(statusWithRequestsInFlight("linger"), 0);
}

TEST(Host, RequestsMayEndAfterUnloading) { EXPECT_EQ(statusWithRequestsInFlight("unload"), 0); }

TEST(Host, EveryCallbackMayMakeEveryRequest) {
  const standin::FixtureServices services;
  EXPECT_EQ(startHost("nest")->wait(), 0);
}

}  // namespace
}  // namespace orvane
