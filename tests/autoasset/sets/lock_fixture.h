#pragma once

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include "autoasset/sets/short_term_locker.h"
#include "platform/system/root.h"
#include "standin/lock_files.h"

namespace orvane::test {

/// Whether another process gets the exclusive lock that the daemon takes before it deletes.
inline bool daemonCanLock(const std::string& path) {
  const pid_t child = fork();
  if (child == 0) {
    const int file = open(path.c_str(), O_RDONLY);
    _exit(file < 0 ? 2 : flock(file, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_NE(WEXITSTATUS(status), 2) << "cannot open " << path;
  return WEXITSTATUS(status) == 0;
}

/// How many descriptors this process has on files of the repository, removed ones included.
inline int openLockFiles() {
  const std::string root = std::filesystem::canonical(rootedPath("/"));
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code closed;
    count += std::filesystem::read_symlink(entry, closed).string().starts_with(root) ? 1 : 0;
  }
  return count;
}

/// Lets a second process lock `path` through `acquire`, and expects the lock to last until that
/// process is killed.
inline void expectLockDiesWithItsHolder(const std::string& path,
                                        const std::function<bool()>& acquire) {
  std::array<int, 2> pipeEnds{};
  ASSERT_EQ(pipe(pipeEnds.data()), 0);
  const Descriptor reading(pipeEnds[0]);
  Descriptor writing(pipeEnds[1]);
  const pid_t holder = fork();
  if (holder == 0) {
    if (acquire() && write(writing.number(), "L", 1) == 1) {
      pause();
    }
    _exit(1);
  }
  writing.close();
  char signal = 0;
  EXPECT_EQ(read(reading.number(), &signal, 1), 1);
  EXPECT_FALSE(daemonCanLock(path));
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_TRUE(daemonCanLock(path));
}

MATCHER_P2(FailsWith, code, text, "") {
  *result_listener << Value(arg).description();
  return arg && arg->code() == code && arg->localizedDescription().find(text) != std::string::npos;
}

/// The lock files of one set, and the synchronous operations of a locker on them.
class LockerTest : public testing::Test {
 protected:
  struct Result {
    Ref<ZVAutoAssetSetStatus> status;
    Ref<Error> error;
  };

  sets::ShortTermLocker locker() const { return {set, replyQueue}; }

  Result lock(const OptionalString& reason, const OptionalString& instance,
              bool validates = true) const {
    Result result;
    locker().lock(reason, instance, validates, true, [&](const auto& status, const auto& error) {
      result = {status, error};
    });
    return result;
  }

  Result currentStatus() const {
    Result result;
    locker().currentStatus(true, [&](const auto& status, const auto& error) {
      result = {status, error};
    });
    return result;
  }

  Ref<Error> end(const OptionalString& reason, const OptionalString& instance) const {
    Ref<Error> result;
    locker().end(reason, instance, true, [&](const auto& identifier, const auto& error) {
      EXPECT_EQ(identifier, set.assetSetIdentifier);
      result = error;
    });
    return result;
  }

  sets::SetName set{"domain", "set"};
  const standin::LockFiles files{"domain", "set"};
  const Ref<Queue> replyQueue = Queue::serial("replies");
};

}  // namespace orvane::test
