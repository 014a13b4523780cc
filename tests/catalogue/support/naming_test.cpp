#include "catalogue/support/naming.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "catalogue/support/log.h"
#include "catalogue/support/paths.h"
#include "catalogue/support/validation.h"
#include "orvane/catalogue/support/ticks.h"
#include "platform/queue/clock.h"
#include "tests/support/log_capture.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

using namespace std::string_literals;

TEST(Validation, TellsWellFormedNamesFromOthers) {
  const struct {
    bool (*isWellFormed)(const Value&);
    Array accepted;
    Array refused;
  } cases[] = {
      {ZVIsWellFormedAssetType,
       {"com.torvex.Orvane.A", "com.torvex.Orvane.a-1_b.C"},
       {"com.torvex.Orvane.", "com.torvex.Orvane..A", "com.torvex.Orvane.A B",
        "com.torvex.Orvane.A/B", "COM.torvex.Orvane.A", "com.torvex.Orvane.é",
        "com.torvex.Orvane.A\0B"s, 7, Value()}},
      {ZVIsWellFormedAssetId,
       {std::string(20, 'a'), std::string(60, 'F')},
       {std::string(19, 'a'), std::string(61, '0'), std::string(20, 'g'), 7, Value()}},
      {ZVIsWellFormedPurpose,
       {Value(), "Beta-1", std::string(60, 'p')},
       {"", std::string(61, 'p'), "Beta_1", "a b", 7, Null()}},
  };
  for (const auto& [isWellFormed, accepted, refused] : cases) {
    for (const Value& name : accepted) {
      EXPECT_TRUE(isWellFormed(name)) << name.description();
    }
    for (const Value& name : refused) {
      EXPECT_FALSE(isWellFormed(name)) << name.description();
    }
  }
}

TEST(Naming, APurposeLosesItsPunctuationOrEverything) {
  const std::pair<Value, OptionalString> cases[] = {
      {Value(), std::nullopt},
      {"Beta", "Beta"},
      {"Beta.1", "Beta1"},
      {R"(a;'"\/@?%*|<>.{}b)", "ab"},
      {"Beta_1", ""},
      {"../..", ""},
      {7, ""},
  };
  for (const auto& [purpose, normalized] : cases) {
    EXPECT_EQ(normalizePurpose(purpose), normalized);
  }
}

TEST(Naming, ATaskDescriptorJoinsThePartsThatAreFit) {
  const test::LogCapture log;
  const auto descriptor = [](const Value& purpose, const OptionalString& job) {
    return assembleTaskDescriptorWithPurposeAndAutoAssetJobID(
        normalizedAssetType("com.torvex.Orvane.Foo"), "X", purpose, job);
  };
  EXPECT_EQ(descriptor({}, {}), "com_torvex_Orvane_Foo.X");
  EXPECT_EQ(descriptor("Beta", "job"), "com_torvex_Orvane_Foo.X.Beta.job");
  EXPECT_EQ(descriptor("a b", {}), "com_torvex_Orvane_Foo.X.");
  EXPECT_EQ(descriptor("Beta", "job.1"), "com_torvex_Orvane_Foo.X.Beta");
  EXPECT_TRUE(log.contains("invalid autoAssetJobID(ignored):job.1"));
}

OptionalString localPath(const OptionalString& type, const OptionalString& id, ZVAssetState state,
                         const OptionalString& repository = {}, const Value& purpose = {}) {
  const auto url =
      getLocalUrlFromTypeAndIdGivenDefaultRepoWithPurpose(type, id, state, repository, purpose);
  return url ? OptionalString(url->path()) : std::nullopt;
}

TEST(Paths, TheStateChoosesTheRepository) {
  const std::string preinstalled =
      std::getenv("ORVANE_ROOT") + "/System/Library/DavodiD2/PreinstalledDavodiD2"s;
  EXPECT_EQ(localPath("a.b", "X", ZVRequiredByOs, "/ignored"),
            preinstalled + "/RequiredByOs/a_b/X.asset/AssetData");
  EXPECT_EQ(localPath("a.b", "X", ZVInstalledWithOs),
            preinstalled + "/InstallWithOs/a_b/X.asset/AssetData");
  EXPECT_EQ(localPath("a.b", "X", ZVInstalled, "/repo", "Be/ta"),
            "/repo/a_b/purpose_Beta/X.asset/AssetData");
  EXPECT_EQ(localPath("a.b", "X", ZVInstalled), std::nullopt);
}

TEST(Paths, NamesFromTheDaemonCannotLeaveTheRepository) {
  for (const OptionalString& name : {OptionalString(), {"../../etc"}, {"/etc"}, {"a\0b"s}}) {
    EXPECT_EQ(localPath(name, "X", ZVRequiredByOs), std::nullopt);
    EXPECT_EQ(localPath("a.b", name, ZVRequiredByOs), std::nullopt);
  }
  EXPECT_EQ(localPath("..", "..", ZVInstalled, "/repo"), "/repo/__/...asset/AssetData");
}

TEST(ClientLog, AnUnknownCategoryIsTheDefaultOne) {
  EXPECT_EQ(_ZVClientLog("AutoStager").category(), "AutoStager");
  EXPECT_EQ(_ZVClientLog("Default").category(), "DEFAULT");
  EXPECT_EQ(&_ZVClientLog(), &_ZVClientLog("DEFAULT"));
}

TEST(Ticks, AgreeWithTheClock) {
  ManualClock clock;
  const std::uint64_t start = monotonicTicks();
  clock.advance(std::chrono::milliseconds(1500));
  EXPECT_DOUBLE_EQ(ZVConvertTicksToSeconds(monotonicTicks() - start), 1.5);
}

}  // namespace
}  // namespace orvane
