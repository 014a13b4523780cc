#include "platform/brindle/persisted_state.h"

#include <gtest/gtest.h>

#include "orvane/platform/archive/archive.h"
#include "orvane/platform/object/predicate.h"
#include "platform/brindle/support.h"
#include "platform/system/files.h"
#include "platform/system/root.h"
#include "standin/persisted_state.h"
#include "tests/support/log_capture.h"

namespace orvane {
namespace {

class PersistedStateTest : public testing::Test {
 protected:
  void write(std::string_view version, std::int64_t code) const {
    ASSERT_TRUE(standin::writePersistedState(path, version, {{"key", Error::make("D", code)}}));
  }

  const std::string path = rootedPath("/locks/state");
  const Ref<Queue> queue = Queue::serial("reader");
  const Ref<BrindlePersistedState> reader =
      BrindlePersistedState::initWithDispatchQueue(queue, path, "1.0");
};

TEST_F(PersistedStateTest, GivesARecordOnlyAsItsOwnClass) {
  write("1.0", 1);
  queue->sync([&] {
    ASSERT_TRUE(reader->loadPersistedState());
    EXPECT_EQ(reader->secureCodedObjectForKey<Error>("key")->code(), 1);
    EXPECT_EQ(reader->secureCodedObjectForKey<Predicate>("key"), nullptr);
    EXPECT_EQ(reader->secureCodedObjectForKey<Error>("other"), nullptr);
  });
}

TEST_F(PersistedStateTest, ReadsAnOpenFileEvenAfterItWasReplaced) {
  write("1.0", 1);
  int errorNumber = 0;
  const Descriptor file = openWithSharedLock(path, errorNumber);
  write("1.0", 2);
  queue->sync([&] {
    ASSERT_TRUE(reader->loadPersistedState(file));
    EXPECT_EQ(reader->secureCodedObjectForKey<Error>("key")->code(), 1);
  });
}

TEST_F(PersistedStateTest, AFailedLoadLeavesNoEarlierState) {
  const Data unusable[] = {
      Data(),
      Data("garbage"),
      *archive(Dictionary{{"policyVersion", "2.0"}, {"state", Dictionary()}}),
      *archive(Dictionary{{"policyVersion", "1.0"}, {"state", Array()}}),
      *archive(Dictionary{{"state", Dictionary()}}),
  };
  queue->sync([&] {
    EXPECT_FALSE(reader->loadPersistedState(Descriptor()));
    for (const Data& content : unusable) {
      write("1.0", 1);
      ASSERT_TRUE(reader->loadPersistedState());
      ASSERT_TRUE(replaceFile(path, content));
      EXPECT_FALSE(reader->loadPersistedState());
      EXPECT_EQ(reader->secureCodedObjectForKey<Error>("key"), nullptr);
    }
  });
}

TEST_F(PersistedStateTest, LogsAFailureUnderTheDomainInForceAndAtTheChosenLevel) {
  const test::LogCapture capture;
  const auto quiet = BrindlePersistedState::initWithDispatchQueue(queue, path, "1.0", false);
  Brindle::sharedCore().useDomain("org.example.first");
  queue->sync([&] { reader->loadPersistedState(); });
  Brindle::sharedCore().useDomain("org.example.second");
  queue->sync([&] { quiet->loadPersistedState(); });

  const std::vector<LogRecord> records = capture.records();
  ASSERT_EQ(records.size(), 2U);
  EXPECT_EQ(records[0].subsystem, "org.example.first");
  EXPECT_EQ(records[0].level, LogLevel::kInfo);
  EXPECT_EQ(records[1].subsystem, "org.example.second");
  EXPECT_EQ(records[1].level, LogLevel::kDebug);
}

}  // namespace
}  // namespace orvane
