// The library keeps process-wide state that is never reset, so each test needs a fresh process,
// with a root of its own. CTest starts one for each. A program that is run by hand with several
// tests selected starts itself again for each of them.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <syslog.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> selectedTests(const testing::UnitTest& program) {
  std::vector<std::string> names;
  for (int suiteIndex = 0; suiteIndex < program.total_test_suite_count(); ++suiteIndex) {
    const testing::TestSuite& suite = *program.GetTestSuite(suiteIndex);
    for (int index = 0; index < suite.total_test_count(); ++index) {
      if (const testing::TestInfo& test = *suite.GetTestInfo(index); test.should_run()) {
        names.push_back(std::string(suite.name()) + "." + test.name());
      }
    }
  }
  return names;
}

/// Takes over as soon as the selection is known, unless it is a single run of a single test.
class OneProcessPerTest final : public testing::EmptyTestEventListener {
 public:
  explicit OneProcessPerTest(std::vector<char*> arguments) : arguments_(std::move(arguments)) {}

  void OnTestProgramStart(const testing::UnitTest& program) override {
    const std::vector<std::string> names = selectedTests(program);
    const int rounds = GTEST_FLAG_GET(repeat);
    if (names.size() <= 1 && rounds == 1) {
      return;
    }
    std::vector<std::string> failed;
    for (int round = 0; round != rounds && failed.empty(); ++round) {
      for (const std::string& name : names) {
        if (!passesAlone(name)) {
          failed.push_back(name);
        }
      }
    }
    std::printf("\n%zu of %zu tests failed.\n", failed.size(), names.size());
    for (const std::string& name : failed) {
      std::printf("  %s\n", name.c_str());
    }
    std::exit(failed.empty() ? EXIT_SUCCESS : EXIT_FAILURE);
  }

 private:
  bool passesAlone(const std::string& name) const {
    std::string filter = "--gtest_filter=" + name;
    std::string once = "--gtest_repeat=1";
    std::vector<char*> arguments = arguments_;
    arguments.insert(arguments.end(), {filter.data(), once.data(), nullptr});
    pid_t child = 0;
    int status = 0;
    return posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, arguments.data(), environ) ==
               0 &&
           waitpid(child, &status, 0) == child && status == 0;
  }

  std::vector<char*> arguments_;
};

class TemporaryRoot final : public testing::Environment {
 public:
  void SetUp() override {
    ASSERT_NE(mkdtemp(path_.data()), nullptr) << path_;
    setenv("ORVANE_ROOT", path_.c_str(), 1);
  }

  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::string path_ = std::filesystem::temp_directory_path() / "orvane-XXXXXX";
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> arguments(argv, argv + argc);
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new OneProcessPerTest(std::move(arguments)));
  testing::AddGlobalTestEnvironment(new TemporaryRoot);
  // The errors that tests provoke stay out of the machine's log.
  setlogmask(LOG_MASK(LOG_EMERG));
  return RUN_ALL_TESTS();
}
