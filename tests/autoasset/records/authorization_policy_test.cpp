/*
 * Calls consumeSandboxExtension() with good, bad and absent tokens, and checks the log and the
 * list of paths already consumed. That list belongs to the class and outlives a test, so the tests
 * use different paths or compare it with an earlier copy.
 */
#include "autoasset/records/authorization_policy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "tests/support/log_capture.h"

namespace orvane {
namespace {

using Policy = ZVAutoAssetAuthorizationPolicy;

constexpr char kGoodToken[] = "/";
constexpr char kBadToken[] = "/no/such/folder";

auto timesListed(const std::string& path) {
  return std::ranges::count(Policy::_existingSandboxExtensions(), path);
}

TEST(AuthorizationPolicy, TriesAgainUntilATokenIsConsumed) {
  // The order of the steps matters, as they share the path /p. Two failures leave it unlisted, the
  // good token lists it, and after that even the bad token ends in the "found existing" message,
  // with the count still 1.
  const struct {
    OptionalString token;
    LogLevel level;
    const char* text;
    int listed;
  } steps[] = {
      {std::nullopt, LogLevel::kError, "as there is no extension available for path /p", 0},
      {kBadToken, LogLevel::kError, "with errno No such file or directory (2) for path /p", 0},
      {kGoodToken, LogLevel::kInfo, ") consumed sandbox extension for path /p", 1},
      {kBadToken, LogLevel::kInfo, "found existing consumed sandbox extension for path /p", 1},
  };
  for (const auto& [token, level, text, listed] : steps) {
    const test::LogCapture log;
    // The result is true in the failing steps too, so the log level and the list are what tell
    // them apart.
    EXPECT_TRUE(Policy::consumeSandboxExtension(token, "/p"));
    EXPECT_EQ(log.await(text).level, level);
    EXPECT_EQ(timesListed("/p"), listed);
  }
}

TEST(AuthorizationPolicy, TokenWithoutAPathIsNotRemembered) {
  const auto before = Policy::_existingSandboxExtensions();
  const test::LogCapture log;
  EXPECT_TRUE(Policy::consumeSandboxExtension(kGoodToken, std::nullopt));
  EXPECT_TRUE(log.contains(") consumed sandbox extension for path (null)"));
  EXPECT_EQ(Policy::_existingSandboxExtensions(), before);
}

TEST(AuthorizationPolicy, OverlappingCallsListAPathOnce) {
  const auto consume = [] { Policy::consumeSandboxExtension(kGoodToken, "/shared"); };
  std::thread other(consume);
  consume();
  // Both calls must have ended before the path is counted.
  other.join();
  EXPECT_EQ(timesListed("/shared"), 1);
}

}  // namespace
}  // namespace orvane
