/*
 * Runs the file helpers on a real folder and checks the outcome with direct system calls:
 * replacement, permissions, links, size limits, locks and sandbox tokens. Each test starts with a
 * fresh folder that holds one file reading "old". Failures are compared as errno values, taken
 * from an Error or from errorNumber.
 */
#include "platform/system/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/archive/limits.h"
#include "platform/system/root.h"
#include "platform/system/sandbox.h"
#include "tests/support/census.h"
#include "tests/support/files.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

class FilesTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(folder);
    ASSERT_TRUE(createDirectories(folder));
    ASSERT_TRUE(replaceFile(path, Data("old")));
  }

  // Gives 0 for a successful read, so that one comparison covers both success and the errno value.
  static std::int64_t readFailure(const std::string& path) {
    Ref<Error> error;
    return readFile(path, &error) ? 0 : error->code();
  }

  // Shows whether a helper left a temporary file behind.
  std::ptrdiff_t entryCount() const { return test::countEntries(folder.c_str()); }

  // Must stay above path, which is built from it: members are initialised in the order of their
  // declaration.
  const std::string folder = rootedPath("/a/b");
  const std::string path = folder + "/file";
  int errorNumber = -1;
};

TEST_F(FilesTest, ReplacingKeepsPermissionsAndLeavesOpenFilesAlone) {
  // 0662 differs from the 0644 of a newly made file, so finding it again shows that the mode was
  // carried over.
  fs::permissions(path, fs::perms(0662));
  const Descriptor before = openWithSharedLock(path, errorNumber);

  ASSERT_TRUE(replaceFile(path, Data("newer")));
  EXPECT_EQ(readFile(path), Data("newer"));
  EXPECT_EQ(fs::status(path).permissions(), fs::perms(0662));
  const Descriptor after = openWithSharedLock(path, errorNumber);
  EXPECT_EQ(fileStatus(after)->size, 5);
  // A new inode means that the file was replaced and not rewritten, which is why the earlier
  // descriptor still reads the old content.
  EXPECT_NE(fileStatus(after)->inode, fileStatus(before)->inode);
  EXPECT_EQ(readFile(before), Data("old"));
  // Reading through a descriptor must not move its offset.
  EXPECT_EQ(lseek(before.number(), 0, SEEK_CUR), 0);
  EXPECT_EQ(entryCount(), 1);
}

TEST_F(FilesTest, RootLeavesAReplacedFileToItsOwner) {
  if (chown(path.c_str(), 65534, 65533) != 0) {
    GTEST_SKIP() << "only root can give a file away";
  }
  ASSERT_TRUE(replaceFile(path, Data("newer")));
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 65534U);
  EXPECT_EQ(status.st_gid, 65533U);
}

TEST_F(FilesTest, WhatIsMadeHasItsOwnPermissionsWhateverTheUmask) {
  fs::permissions(folder, fs::perms(0700));
  fs::permissions(path, fs::perms(0600));
  // With mask 0000 a plain mkdir of 0777 would give too much, and with 0077 a folder of 0755 would
  // shrink to 0700. The folder names carry the mask in decimal, so 0077 gives made63.
  for (const mode_t mask : {0000, 0077}) {
    SCOPED_TRACE(mask);
    const std::string made = folder + "/made" + std::to_string(mask);
    const test::Umask umask(mask);
    ASSERT_TRUE(createDirectories(made + "/below"));
    ASSERT_TRUE(replaceFile(made + "/new", Data("new")));
    ASSERT_TRUE(ensurePropertyListFile(made + "/list", Array()));
    // An existing file keeps its 0600 instead of getting the mode of a new one.
    ASSERT_TRUE(replaceFile(path, Data("newer")));

    EXPECT_EQ(test::permissionsOf(folder), "0700");
    EXPECT_EQ(test::permissionsOf(made), "0755");
    EXPECT_EQ(test::permissionsOf(made + "/below"), "0755");
    EXPECT_EQ(test::permissionsOf(made + "/new"), "0644");
    EXPECT_EQ(test::permissionsOf(made + "/list"), "0644");
    EXPECT_EQ(test::permissionsOf(path), "0600");
  }
}

TEST_F(FilesTest, AUmaskThatDeniesTheOwnerAllRightsStillLeavesTheseModes) {
  // Root may open any folder, so another user makes them.
  const bool isRoot = geteuid() == 0;
  if (isRoot) {
    // The other user needs the search bit here to reach the folder below.
    fs::permissions(rootedPath(""), fs::perms(0711));
    ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
  }
  const std::string made = folder + "/made";
  // The umask and the user id belong to the whole process, so a child changes them and leaves by
  // _exit, without running the parent's exit handlers.
  const pid_t child = fork();
  if (child == 0) {
    // Under this mask a new folder starts with no rights at all, so even its owner cannot make
    // anything in it until the mode is set explicitly.
    umask(0777);
    const bool isMade = (!isRoot || setuid(65534) == 0) && createDirectories(made + "/below") &&
                        replaceFile(made + "/below/new", Data("new"));
    _exit(isMade ? EXIT_SUCCESS : EXIT_FAILURE);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::permissionsOf(made), "0755");
  EXPECT_EQ(test::permissionsOf(made + "/below"), "0755");
  EXPECT_EQ(test::permissionsOf(made + "/below/new"), "0644");
  fs::permissions(rootedPath(""), fs::perms(0700));
}

TEST_F(FilesTest, ALinkInAFilesPlaceIsNotFollowedWhereThatIsAsked) {
  const std::string target = rootedPath("/target");
  const std::string link = folder + "/link";
  ASSERT_TRUE(replaceFile(target, Data("theirs")));
  const uid_t owner = test::makeForeign(target);
  fs::create_symlink(target, link);
  fs::create_symlink(folder + "/missing", folder + "/dangling");

  // The link itself exists, though following it leads to no file.
  EXPECT_TRUE(fileExists(folder + "/dangling", FinalLink::kNoFollow));
  EXPECT_FALSE(fileExists(folder + "/dangling"));
  Ref<Error> error;
  EXPECT_EQ(readFile(link), Data("theirs"));
  EXPECT_FALSE(readFile(link, &error, FinalLink::kNoFollow));
  // ELOOP is what open() reports for a final link under O_NOFOLLOW.
  EXPECT_EQ(error->code(), ELOOP);
  EXPECT_EQ(readPropertyListFile(link, nullptr, FinalLink::kNoFollow), Value());
  EXPECT_EQ(readFile(path, nullptr, FinalLink::kNoFollow), Data("old"));

  ASSERT_TRUE(replaceFile(link, Data("ours")));
  EXPECT_TRUE(test::isFileOf(link, geteuid(), "0644"));
  EXPECT_EQ(readFile(link), Data("ours"));
  // The new file took the place of the link; the target keeps its owner, mode and content.
  EXPECT_TRUE(test::isFileOf(target, owner, "0666"));
  EXPECT_EQ(readFile(target), Data("theirs"));
}

TEST_F(FilesTest, AFailedWriteLeavesTheOldFileAndNoOther) {
  const Dictionary list{{"key", 1}};
  ASSERT_TRUE(writePropertyListFile(path, list));
  ASSERT_TRUE(createDirectories(folder + "/taken/"));

  Ref<Error> error;
  // A property list cannot hold a null, so there is nothing valid to write and the old list must
  // remain.
  EXPECT_FALSE(writePropertyListFile(path, Array{Null{}}));
  // A file cannot be renamed over a folder.
  EXPECT_FALSE(replaceFile(folder + "/taken", Data("x"), &error));
  EXPECT_EQ(error->code(), EISDIR);
  EXPECT_FALSE(createDirectories(path));
  EXPECT_EQ(readPropertyListFile(path), list);
  // Just the file and the folder named taken, with no temporary file from either failed write.
  EXPECT_EQ(entryCount(), 2);
}

TEST_F(FilesTest, OnlyRegularFilesOfBoundedSizeAreRead) {
  const std::string fifo = folder + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // One byte over the limit is already too much.
  fs::resize_file(path, kMaxEncodedSize + 1);

  EXPECT_EQ(readFailure(path), EFBIG);
  EXPECT_EQ(readFailure(folder), EISDIR);
  EXPECT_EQ(readFailure(folder + "/missing"), ENOENT);
  // Opening a FIFO that has no writer normally blocks, so the helper must open it without waiting
  // to report this at all.
  EXPECT_EQ(readFailure(fifo), EINVAL);
  EXPECT_FALSE(readFile(openWithSharedLock(fifo, errorNumber)));
}

TEST_F(FilesTest, APathWithANulNamesNoFile) {
  // As a C string this would end at the NUL and name the existing file, so the helpers have to
  // check the full length.
  const std::string withNul = path + '\0' + "x";
  EXPECT_FALSE(fileExists(withNul));
  EXPECT_FALSE(realPath(withNul));
  // Cut at the NUL, this would be the existing folder and would count as a success.
  EXPECT_FALSE(createDirectories(folder + '\0'));
  EXPECT_FALSE(replaceFile(withNul, Data("new")));
  EXPECT_EQ(readFailure(withNul), ENOENT);
  EXPECT_EQ(consumeSandboxToken(withNul), ENOENT);
  EXPECT_EQ(consumeSandboxToken(path), 0);
  EXPECT_EQ(readFile(path), Data("old"));
}

TEST_F(FilesTest, ASandboxTokenIsConsumedOnlyWhenItsPathCanBeRead) {
  EXPECT_EQ(consumeSandboxToken(folder), 0);
  // The path is a regular file, so nothing can lie below it.
  EXPECT_EQ(consumeSandboxToken(path + "/below"), ENOTDIR);
  fs::permissions(path, fs::perms::owner_write);
  if (geteuid() == 0) {
    GTEST_SKIP() << "root may read any file";
  }
  EXPECT_EQ(consumeSandboxToken(path), EACCES);
}

TEST_F(FilesTest, ASharedLockExcludesOnlyAnExclusiveOneUntilItIsClosed) {
  // flock() ties a lock to the open file description, so this separate open conflicts with the
  // helper's even within one process.
  const Descriptor daemon(open(path.c_str(), O_RDONLY));
  const auto lockExclusively = [&] { return flock(daemon.number(), LOCK_EX | LOCK_NB) == 0; };

  Descriptor lock = openWithSharedLock(path, errorNumber);
  // Without this flag a program started meanwhile would inherit the descriptor and keep the lock
  // alive.
  EXPECT_EQ(fcntl(lock.number(), F_GETFD), FD_CLOEXEC);
  EXPECT_TRUE(openWithSharedLock(path, errorNumber).isOpen());
  EXPECT_FALSE(lockExclusively());

  // Assigning an empty Descriptor closes the old one, which releases the last shared lock.
  lock = Descriptor();
  EXPECT_TRUE(lockExclusively());
  // The check above has left the exclusive lock in place, so a shared one must fail at once
  // instead of waiting.
  EXPECT_FALSE(openWithSharedLock(path, errorNumber).isOpen());
  EXPECT_EQ(errorNumber, EWOULDBLOCK);
}

TEST_F(FilesTest, AnUnlinkedFileCannotBeLocked) {
  const Descriptor file(open(path.c_str(), O_RDONLY));
  fs::remove(path);
  // This path still opens it, as if it had been removed just after the open.
  const std::string alias = "/proc/self/fd/" + std::to_string(file.number());
  // The open succeeds, but a lock on a file that has lost its name would guard nothing that others
  // can reach by path.
  EXPECT_FALSE(openWithSharedLock(alias, errorNumber).isOpen());
  EXPECT_EQ(errorNumber, ENOENT);
}

}  // namespace
}  // namespace orvane
