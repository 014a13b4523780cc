#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>
#include <vector>

#include "orvane/catalogue/secure/third_party_compatibility.h"
#include "platform/system/files.h"
#include "platform/system/root.h"
#include "tests/support/log_capture.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

/// This program is built to look for its command runner at "./runner".
class TrustedAnchorsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(chdir(rootedPath("/").c_str()), 0);
    ASSERT_TRUE(createDirectories(folder));
    useRunner("/usr/bin/env");
  }

  void TearDown() override { EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child is left"; }

  static void useRunner(const char* program) {
    unlink("runner");
    ASSERT_EQ(symlink(program, "runner"), 0);
  }

  static bool add(std::string_view certificate) {
    return ZVThirdPartyCompatibility::addTrustedSigningCertificateAuthority(Data(certificate));
  }

  void expectList(const Dictionary& expected) const {
    EXPECT_EQ(readPropertyListFile(path), Value(expected));
  }

  const std::string folder = rootedPath("/var/protected/vouchd/private");
  const std::string path = folder + "/ConstrainedTestAnchors.plist";
  test::LogCapture log;
};

TEST_F(TrustedAnchorsTest, AddsAndClearsWithoutTouchingOtherEntries) {
  ASSERT_TRUE(writePropertyListFile(path, Dictionary{{"other", 1}, {"policy", "not an array"}}));
  EXPECT_TRUE(add("one"));
  EXPECT_TRUE(add("one"));
  expectList({{"other", 1}, {"policy", Array{"b25l", "b25l"}}});
  EXPECT_TRUE(log.contains("Successfully wrote out trusted anchors, vouchd will be bounced."));

  EXPECT_TRUE(ZVThirdPartyCompatibility::clearAllTrustedSigningCertificateAuthorities());
  expectList({{"other", 1}, {"policy", Array()}});
}

TEST_F(TrustedAnchorsTest, ReplacesAListThatIsMissingOrDamaged) {
  EXPECT_TRUE(add("one"));
  EXPECT_TRUE(log.contains("Getting trusted anchors failed with status: 1"));
  expectList({{"policy", Array{"b25l"}}});

  ASSERT_TRUE(replaceFile(path, Data("<plist><dict>")));
  EXPECT_TRUE(add("two"));
  EXPECT_TRUE(log.contains("Unable to parse existing trusted anchors to property list"));
  expectList({{"policy", Array{"dHdv"}}});
}

TEST_F(TrustedAnchorsTest, FailsWithItsRunner) {
  ASSERT_EQ(rmdir(folder.c_str()), 0);
  EXPECT_FALSE(add("one"));
  EXPECT_TRUE(log.contains("Setting trusted anchors through ./runner failed with status: 1"));

  useRunner("/nowhere");
  EXPECT_FALSE(add("one"));
  EXPECT_TRUE(log.contains("Failed to launch ./runner to get trusted anchors."));
}

TEST_F(TrustedAnchorsTest, SurvivesARunnerThatReadsNothing) {
  std::signal(SIGPIPE, SIG_DFL);
  useRunner("/bin/true");
  const std::string moreThanAPipeHolds(2 << 20, 'x');
  EXPECT_FALSE(add(moreThanAPipeHolds));
  EXPECT_TRUE(log.contains("Unable to to write trusted anchors to pipe."));
}

TEST_F(TrustedAnchorsTest, KeepsTheListWhenTheRunnersStatusIsLost) {
  ASSERT_TRUE(writePropertyListFile(path, Dictionary{{"other", 1}}));
  std::signal(SIGCHLD, SIG_IGN);
  EXPECT_FALSE(add("one"));
  std::signal(SIGCHLD, SIG_DFL);
  expectList({{"other", 1}});
}

TEST_F(TrustedAnchorsTest, ConcurrentChangesAreAllKept) {
  std::vector<std::jthread> threads(8);
  for (std::jthread& thread : threads) {
    thread = std::jthread([] { EXPECT_TRUE(add("one")); });
  }
  threads.clear();
  expectList({{"policy", std::vector<std::string>(8, "b25l")}});
}

}  // namespace
}  // namespace orvane
