#include "platform/system/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/archive/limits.h"
#include "platform/system/root.h"
#include "platform/system/sandbox.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

class Files : public testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(folder_);
    ASSERT_TRUE(createDirectories(folder_));
    ASSERT_TRUE(replaceFile(path_, Data("old")));
  }

  static std::int64_t readFailure(const std::string& path) {
    Ref<Error> error;
    return readFile(path, &error) ? 0 : error->code();
  }

  std::ptrdiff_t entryCount() const { return std::distance(fs::directory_iterator(folder_), {}); }

  const std::string folder_ = rootedPath("/a/b");
  const std::string path_ = folder_ + "/file";
  int errorNumber_ = -1;
};

TEST_F(Files, ReplacingKeepsPermissionsAndLeavesOpenFilesAlone) {
  fs::permissions(path_, fs::perms(0662));
  const Descriptor before = openWithSharedLock(path_, errorNumber_);

  ASSERT_TRUE(replaceFile(path_, Data("newer")));
  EXPECT_EQ(readFile(path_), Data("newer"));
  EXPECT_EQ(fs::status(path_).permissions(), fs::perms(0662));
  EXPECT_EQ(fileStatus(path_)->size, 5);
  EXPECT_NE(fileStatus(path_)->inode, fileStatus(before)->inode);
  EXPECT_EQ(readFile(before), Data("old"));
  EXPECT_EQ(lseek(before.number(), 0, SEEK_CUR), 0);
  EXPECT_EQ(entryCount(), 1);
}

TEST_F(Files, RootLeavesAReplacedFileToItsOwner) {
  if (chown(path_.c_str(), 65534, 65533) != 0) {
    GTEST_SKIP() << "only root can give a file away";
  }
  ASSERT_TRUE(replaceFile(path_, Data("newer")));
  struct stat status {};
  ASSERT_EQ(stat(path_.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 65534U);
  EXPECT_EQ(status.st_gid, 65533U);
}

TEST_F(Files, AFailedWriteLeavesTheOldFileAndNoOther) {
  const Dictionary list{{"key", 1}};
  ASSERT_TRUE(writePropertyListFile(path_, list));
  ASSERT_TRUE(createDirectories(folder_ + "/taken/"));

  Ref<Error> error;
  EXPECT_FALSE(writePropertyListFile(path_, Array{Null{}}));
  EXPECT_FALSE(replaceFile(folder_ + "/taken", Data("x"), &error));
  EXPECT_EQ(error->code(), EISDIR);
  EXPECT_FALSE(createDirectories(path_));
  EXPECT_EQ(readPropertyListFile(path_), list);
  EXPECT_EQ(entryCount(), 2);
}

TEST_F(Files, OnlyRegularFilesOfBoundedSizeAreRead) {
  const std::string fifo = folder_ + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::resize_file(path_, kMaxEncodedSize + 1);

  EXPECT_EQ(readFailure(path_), EFBIG);
  EXPECT_EQ(readFailure(folder_), EISDIR);
  EXPECT_EQ(readFailure(folder_ + "/missing"), ENOENT);
  EXPECT_EQ(readFailure(fifo), EINVAL);
  EXPECT_FALSE(readFile(openWithSharedLock(fifo, errorNumber_)));
}

TEST_F(Files, APathWithANulNamesNoFile) {
  const std::string path = path_ + '\0' + "x";
  EXPECT_FALSE(fileExists(path));
  EXPECT_FALSE(realPath(path));
  EXPECT_FALSE(createDirectories(folder_ + '\0'));
  EXPECT_FALSE(replaceFile(path, Data("new")));
  EXPECT_EQ(readFailure(path), ENOENT);
  EXPECT_EQ(consumeSandboxToken(path), ENOENT);
  EXPECT_EQ(consumeSandboxToken(path_), 0);
  EXPECT_EQ(readFile(path_), Data("old"));
}

TEST_F(Files, ASharedLockExcludesOnlyAnExclusiveOneUntilItIsClosed) {
  const Descriptor daemon(open(path_.c_str(), O_RDONLY));
  const auto lockExclusively = [&] { return flock(daemon.number(), LOCK_EX | LOCK_NB) == 0; };

  Descriptor lock = openWithSharedLock(path_, errorNumber_);
  EXPECT_EQ(fcntl(lock.number(), F_GETFD), FD_CLOEXEC);
  EXPECT_TRUE(openWithSharedLock(path_, errorNumber_).isOpen());
  EXPECT_FALSE(lockExclusively());

  lock = Descriptor();
  EXPECT_TRUE(lockExclusively());
  EXPECT_FALSE(openWithSharedLock(path_, errorNumber_).isOpen());
  EXPECT_EQ(errorNumber_, EWOULDBLOCK);
}

TEST_F(Files, AnUnlinkedFileCannotBeLocked) {
  const Descriptor file(open(path_.c_str(), O_RDONLY));
  fs::remove(path_);
  // This path still opens it, as if it had been removed just after the open.
  const std::string path = "/proc/self/fd/" + std::to_string(file.number());
  EXPECT_FALSE(openWithSharedLock(path, errorNumber_).isOpen());
  EXPECT_EQ(errorNumber_, ENOENT);
}

}  // namespace
}  // namespace orvane
