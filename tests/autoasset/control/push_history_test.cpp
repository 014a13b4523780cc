/*
 * Tests the push notification record and the history that keeps such records in a property list.
 * The file is the shared store: an addition reads it, appends and writes it back, so entries from
 * another process survive, while the list in memory serves one reading after the file has gone.
 * The tests disturb the path around these steps with deleted files, links, unexpected contents, a
 * size limit and threads, and then check the contents, the error and the log.
 */
#include "orvane/autoasset/control/push_history.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <thread>
#include <vector>

#include "orvane/autoasset/control/control.h"
#include "platform/system/files.h"
#include "platform/system/root.h"
#include "tests/support/files.h"
#include "tests/support/log_capture.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

using History = ZVAutoAssetPushNotificationHistory;
using Push = ZVAutoAssetPushNotification;

Ref<Push> fullPush() {
  return Push::initWithPushReason(ZVAutoAssetPushReasonAddUpdatePolicy, "type", "specifier", "2",
                                  ZVAutoAssetUpdatePolicy::initUpdatePolicy("weekly", std::nullopt),
                                  Dictionary{{"link", Url::fileUrl("/a")}, {"none", Null()}});
}

// Each part needs the one before it: with no type the specifier and version are dropped, and with
// no specifier the version is, so type t and version 2 give UNKNOWN(t). Codes 6 and -1 have no
// name.
TEST(PushNotificationTest, SummarisesAsMuchAsItKnows) {
  const std::pair<Ref<Push>, std::string> cases[] = {
      {Push::initWithPushReason(ZVAutoAssetPushReasonNewerAssetVersion), "NEWER_ASSET_VERSION"},
      {Push::initWithPushReason(ZVAutoAssetPushReason{6}, std::nullopt, "s", "2"), "UNKNOWN"},
      {Push::initWithPushReason(ZVAutoAssetPushReason{-1}, "t", std::nullopt, "2"), "UNKNOWN(t)"},
      {Push::initWithPushReason(ZVAutoAssetPushReason{2}, "t", "s"), "REVOKED_ASSET_VERSION(t|s)"},
      {Push::initWithPushReason(ZVAutoAssetPushReason{5}, "t", "s", "2"),
       "REMOVE_ALL_UPDATE_POLICIES(t|s|2)"},
  };
  for (const auto& [push, start] : cases) {
    EXPECT_EQ(push->description(), start + "|policy:NONE|additional:NONE");
  }

  // The history form leaves absent fields out, while the summary form keeps their keys with empty
  // values.
  const auto bare = Push::initWithPushReason(ZVAutoAssetPushReasonNone);
  EXPECT_EQ(bare->historyRepresentation(), (Dictionary{{"pushReasonName", "NONE"}}));
  EXPECT_EQ(bare->newSummaryDictionary(), (Dictionary{{"pushReason", "NONE"},
                                                      {"assetName", ""},
                                                      {"autoUpdatePolicy", Dictionary()},
                                                      {"additionalPushParameters", Dictionary()}}));
}

TEST(PushNotificationTest, SurvivesAnArchive) {
  const auto original = fullPush();
  const auto push = test::roundTrip(original);
  EXPECT_EQ(push->summary(), "ADD_UPDATE_POLICY(type|specifier|2)|policy:" +
                                 original->autoUpdatePolicy()->summary() + "|additional:PRESENT");
  EXPECT_EQ(push->newSummaryDictionary(), original->newSummaryDictionary());
  // The history keeps the policy's name alone and leaves out the additional parameters.
  EXPECT_EQ(push->historyRepresentation(), (Dictionary{{"pushReasonName", "ADD_UPDATE_POLICY"},
                                                       {"assetType", "type"},
                                                       {"assetSpecifier", "specifier"},
                                                       {"assetVersion", "2"},
                                                       {"autoUpdatePolicy", "weekly"}}));
}

class PushHistoryTest : public testing::Test {
 protected:
  const std::string folder =
      rootedPath("/System/Library/DavodiD2/persisted/PushNotificationManager");
  const std::string path = folder + "/pushnotificationhistory.plist";
  const Ref<Push> push = fullPush();
  const Value entry = push->historyRepresentation();
  test::LogCapture log;
  Ref<Error> error;
};

TEST_F(PushHistoryTest, IsCreatedAppendedToAndCleared) {
  // Keeps the same error object to show that success leaves the caller's error as it was, where
  // the control requests clear it.
  const Ref<Error> untouched = error = Error::make("earlier", 1);
  const auto history = ZVAutoAssetControl::pushNotificationHistory(true, &error);
  EXPECT_EQ(history, History::sharedInstance());
  EXPECT_EQ(error, untouched);
  EXPECT_EQ(readPropertyListFile(path), Value(Array()));
  EXPECT_EQ(log.await("Created pushnotificationhistory.plist with result success").category,
            "PushNotification");

  // The addition must read the file again to keep this entry. The null push is skipped, so three
  // given make two added.
  ASSERT_TRUE(writePropertyListFile(path, Array{"from another process"}));
  EXPECT_TRUE(history->addNotificationsToHistory({push, nullptr, push}));
  EXPECT_EQ(history->notificationHistory(), (Array{"from another process", entry, entry}));

  EXPECT_TRUE(history->clearHistoryWithError());
  EXPECT_EQ(history->notificationHistory(), Array());
}

TEST_F(PushHistoryTest, ADeletedFileIsRememberedForOneReadingButNeverWrittenBack) {
  const auto history = History::init();
  history->addNotificationsToHistory({push, push});
  history->notificationHistory();
  std::filesystem::remove(path);
  // With the file gone, the first reading gives the entries held in memory and the second an empty
  // list.
  EXPECT_EQ(history->notificationHistory(), (Array{entry, entry}));
  EXPECT_EQ(history->notificationHistory(), Array());

  // The list in memory must not be the base of an addition: with file and folder gone, the result
  // is the one new entry without the stale one, and the folder is made again.
  history->setNotificationHistory(Array{"stale"});
  std::filesystem::remove_all(folder);
  EXPECT_TRUE(history->addNotificationsToHistory({push}));
  EXPECT_EQ(history->notificationHistory(), Array{entry});
}

TEST_F(PushHistoryTest, AReaderThatFoundNoFileSparesOneWrittenMeanwhile) {
  // The log sink serves as a hook: the file appears just after the reader found it missing and
  // before it creates one. The reader must then return that entry and not replace it with an empty
  // list.
  setLogSink(LogLevel::kInfo, [this](const LogRecord& record) {
    if (record.text == "pushnotificationhistory.plist file does not exist, create it") {
      EXPECT_TRUE(createDirectories(folder) && writePropertyListFile(path, Array{entry}));
    }
  });
  EXPECT_EQ(History::init()->notificationHistory(), Array{entry});
  // One directory entry means that no temporary file stays behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(PushHistoryTest, AFileThatHoldsNoArrayIsLeftAlone) {
  const auto history = History::init();
  const Value foreign = Dictionary{{"key", "value"}};
  ASSERT_TRUE(writePropertyListFile(path, foreign));
  EXPECT_EQ(history->notificationHistory(), std::nullopt);
  // Fails without setting an error, so a caller has to check the return value.
  EXPECT_FALSE(history->addNotificationsToHistory({push}, &error));
  EXPECT_EQ(error, nullptr);
  EXPECT_EQ(readPropertyListFile(path), foreign);
}

TEST_F(PushHistoryTest, ReportsAFolderThatIsMissingOrCannotBeMade) {
  // A plain file named System blocks the creation of the folders below it.
  ASSERT_TRUE(replaceFile(rootedPath("/System"), Data("in the way")));
  const auto history = History::init();
  EXPECT_TRUE(log.contains("Error loading history: "));
  EXPECT_EQ(history->notificationHistory(), std::nullopt);
  EXPECT_TRUE(log.contains("Error creating directory: no error"));
  EXPECT_FALSE(history->addNotificationsToHistory({push}, &error));
  EXPECT_NE(error, nullptr);

  std::filesystem::remove(rootedPath("/System"));
  // Clearing does not make the folder: with the obstacle gone it fails with ENOENT, and System
  // stays absent.
  EXPECT_FALSE(history->clearHistoryWithError(&error));
  EXPECT_EQ(error->code(), ENOENT);
  EXPECT_FALSE(fileExists(rootedPath("/System")));
}

TEST_F(PushHistoryTest, WhatItMakesHasItsOwnPermissionsWhateverTheUmask) {
  const test::Umask umask(0);
  const auto history = History::init();
  // Walks up by cutting off the last part of the path, from PushNotificationManager through
  // persisted, DavodiD2 and Library to System, and stops at the root.
  for (std::string made = folder; made != rootedPath(""); made.resize(made.rfind('/'))) {
    EXPECT_EQ(test::permissionsOf(made), "0755") << made;
  }
  EXPECT_EQ(test::permissionsOf(path), "0644");

  // A mode set on the existing file must outlast both an addition and a clearing.
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  ASSERT_TRUE(history->addNotificationsToHistory({push}));
  EXPECT_TRUE(history->clearHistoryWithError());
  EXPECT_EQ(test::permissionsOf(path), "0600");
}

TEST_F(PushHistoryTest, ALinkInTheFilesPlaceIsNeitherReadNorAModel) {
  const std::string target = rootedPath("/theirs.plist");
  const Value theirs = Array{"not for this process"};
  ASSERT_TRUE(createDirectories(folder) && writePropertyListFile(target, theirs));
  const uid_t owner = test::makeForeign(target);
  std::filesystem::create_symlink(target, path);

  const auto history = History::init();
  EXPECT_EQ(history->notificationHistory(), std::nullopt);
  EXPECT_EQ(log.await("Not reading a symbolic link as the history: " + path).level,
            LogLevel::kError);
  EXPECT_FALSE(history->addNotificationsToHistory({push}, &error));
  EXPECT_EQ(error, nullptr);
  EXPECT_TRUE(std::filesystem::is_symlink(path));

  // Clearing needs nothing from the old contents, so it puts a file of its own, with mode 0644, in
  // the link's place. The target keeps its owner, its mode 0666 and its contents, so neither the
  // write nor the choice of permissions followed the link.
  ASSERT_TRUE(history->clearHistoryWithError(&error));
  EXPECT_TRUE(test::isFileOf(path, geteuid(), "0644"));
  EXPECT_EQ(history->notificationHistory(), Array());
  EXPECT_TRUE(test::isFileOf(target, owner, "0666"));
  EXPECT_EQ(readPropertyListFile(target), theirs);
}

TEST_F(PushHistoryTest, ALinkThatLeadsNowhereIsNoHistoryEither) {
  ASSERT_TRUE(createDirectories(folder));
  // A dangling link does not count as a missing file; creating the history through it would make
  // the target appear.
  std::filesystem::create_symlink(rootedPath("/missing"), path);
  EXPECT_EQ(History::init()->notificationHistory(), std::nullopt);
  EXPECT_TRUE(log.contains("Not reading a symbolic link as the history"));
  EXPECT_FALSE(log.contains("Created pushnotificationhistory.plist"));
  EXPECT_FALSE(fileExists(rootedPath("/missing")));
}

TEST_F(PushHistoryTest, AWriteThatIsCutShortLeavesTheOldHistoryWhole) {
  const auto history = History::init();
  ASSERT_TRUE(history->addNotificationsToHistory({push}));

  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  // Lowers the soft limit to 64 bytes and keeps the hard one, so that the old limit can be
  // restored without privileges.
  const rlimit full{.rlim_cur = 64, .rlim_max = usual.rlim_max};
  // The signal would otherwise end the process when the limit is passed; once ignored, the write
  // fails with EFBIG instead.
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &full);
  const bool isAdded = history->addNotificationsToHistory({push}, &error);
  // Restored before the checks, because the limit holds for any file the process writes.
  setrlimit(RLIMIT_FSIZE, &usual);

  ASSERT_FALSE(isAdded);
  EXPECT_EQ(error->code(), EFBIG);
  EXPECT_TRUE(log.contains("Error writing notifications to history: " + error->description()));
  EXPECT_EQ(history->notificationHistory(), Array{entry});
}

TEST_F(PushHistoryTest, ThreadsLoseNoEvent) {
  std::vector<std::jthread> threads;
  // Four threads with five rounds give 20 entries, provided that reading, appending and writing
  // happen as one step; otherwise two threads could start from the same list and one entry would
  // be lost.
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([this] {
      for (int round = 0; round < 5; ++round) {
        EXPECT_TRUE(History::sharedInstance()->addNotificationsToHistory({push}));
        EXPECT_NE(History::sharedInstance()->notificationHistory(), std::nullopt);
      }
    });
  }
  // Joins the threads, so that the count below is taken after the last addition.
  threads.clear();
  EXPECT_EQ(History::sharedInstance()->notificationHistory()->size(), 20U);
}

}  // namespace
}  // namespace orvane
