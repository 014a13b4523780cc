#include "platform/system/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <tuple>

#include "platform/archive/property_list.h"
#include "platform/system/system_call.h"
#include "platform/system/transfer.h"

namespace orvane {
namespace {

constexpr std::string_view kOpenFileName = "open file";

/// How often a lock is tried on a file that keeps being replaced under it.
constexpr int kLockAttempts = 3;

constexpr mode_t kFolderMode = 0755;
constexpr mode_t kFileMode = 0644;

Descriptor openFile(const std::string& path, int flags, mode_t mode = 0) {
  return Descriptor(
      retryInterrupted([&] { return open(kernelPath(path), flags | O_CLOEXEC | O_NOCTTY, mode); }));
}

/// Without O_NONBLOCK, a FIFO in the file's place would wait for a writer.
Descriptor openForReading(const std::string& path, FinalLink link) {
  return openFile(path, O_RDONLY | O_NONBLOCK | (link == FinalLink::kNoFollow ? O_NOFOLLOW : 0));
}

Date dateFrom(const timespec& time) {
  return Date::fromUnixTime(static_cast<double>(time.tv_sec) +
                            static_cast<double>(time.tv_nsec) / 1e9);
}

FileStatus statusFrom(const struct stat& status) {
  // Unsigned, since a file system may report any time at all.
  const auto changeTime = static_cast<std::uint64_t>(status.st_ctim.tv_sec) * 1'000'000'000 +
                          static_cast<std::uint64_t>(status.st_ctim.tv_nsec);
  return {
      .device = status.st_dev,
      .inode = status.st_ino,
      .size = status.st_size,
      .changeTimeNanoseconds = static_cast<std::int64_t>(changeTime),
      .modificationDate = dateFrom(status.st_mtim),
  };
}

int makeDirectory(const std::string& path) {
  if (mkdir(kernelPath(path), kFolderMode) == 0) {
    // mkdir() has applied the umask. A link that took the new folder's name meanwhile is refused.
    const Descriptor folder = openFile(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (folder.isOpen()) {
      return errorOf(fchmod(folder.number(), kFolderMode));
    }
    // A umask that takes the owner's right to read leaves a folder that only its name can reach.
    return errno == EACCES
               ? errorOf(fchmodat(AT_FDCWD, kernelPath(path), kFolderMode, AT_SYMLINK_NOFOLLOW))
               : errno;
  }
  const int errorNumber = errno;
  struct stat status {};
  return stat(kernelPath(path), &status) == 0 && S_ISDIR(status.st_mode) ? 0 : errorNumber;
}

std::optional<Data> readRegularFile(const Descriptor& file, std::string_view name,
                                    Ref<Error>* error) {
  struct stat status {};
  int errorNumber = errorOf(fstat(file.number(), &status));
  if (errorNumber == 0 && !S_ISREG(status.st_mode)) {
    errorNumber = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
  }
  std::vector<std::uint8_t> bytes;
  if (errorNumber == 0) {
    errorNumber =
        readToEnd(file, ReadFrom::kStartOfFile, static_cast<std::size_t>(status.st_size), bytes);
  }
  if (!succeeded(errorNumber, name, error)) {
    return std::nullopt;
  }
  return Data(std::move(bytes));
}

/// Makes `path` with `content` and, when `model` names a file that is not a symbolic link, with its
/// permissions and owner.
int writeNewFile(const std::string& path, const Data& content, const std::string& model) {
  struct stat status {};
  const Descriptor found = openFile(model, O_PATH | O_NOFOLLOW);
  const bool hasModel = fstat(found.number(), &status) == 0 && !S_ISLNK(status.st_mode);
  const mode_t mode = hasModel ? status.st_mode & 0777 : kFileMode;
  Descriptor file = openFile(path, O_WRONLY | O_CREAT | O_EXCL, mode);
  // open() has applied the umask.
  if (!file.isOpen() || fchmod(file.number(), mode) != 0) {
    return errno;
  }
  if (hasModel) {
    // Only a privileged caller may give a file away; any other becomes its owner.
    std::ignore = fchown(file.number(), status.st_uid, status.st_gid);
  }
  if (const int errorNumber = writeAll(file, content.bytes()); errorNumber != 0) {
    return errorNumber;
  }
  return retryInterrupted([&] { return fsync(file.number()); }) == 0 ? file.close() : errno;
}

int moveOver(const std::string& from, const std::string& to) {
  return errorOf(rename(kernelPath(from), kernelPath(to)));
}

int moveUnlessTaken(const std::string& from, const std::string& to) {
  const int errorNumber = errorOf(link(kernelPath(from), kernelPath(to)));
  unlink(kernelPath(from));
  return errorNumber == EEXIST ? 0 : errorNumber;
}

/// Writes a temporary file beside `path`, and has `move` put it in place.
bool installFile(const std::string& path, const Data& content, decltype(moveOver) move,
                 Ref<Error>* error) {
  const std::string folder = path.substr(0, path.rfind('/') + 1);
  const std::string temporary = folder + "." + Uuid::random().text();
  int errorNumber = writeNewFile(temporary, content, path);
  if (errorNumber == 0) {
    errorNumber = move(temporary, path);
  }
  if (!succeeded(errorNumber, path, error)) {
    unlink(kernelPath(temporary));
    return false;
  }
  // The content is in place whatever comes of this; it only makes the move outlast a crash.
  if (const Descriptor parent = openFile(folder + ".", O_RDONLY | O_DIRECTORY); parent.isOpen()) {
    fsync(parent.number());
  }
  return true;
}

}  // namespace

bool fileExists(const std::string& path, FinalLink link) {
  const int flags = AT_EACCESS | (link == FinalLink::kNoFollow ? AT_SYMLINK_NOFOLLOW : 0);
  return faccessat(AT_FDCWD, kernelPath(path), F_OK, flags) == 0;
}

OptionalString realPath(const std::string& path) {
  std::array<char, PATH_MAX> resolved;
  if (realpath(kernelPath(path), resolved.data()) == nullptr) {
    return std::nullopt;
  }
  return resolved.data();
}

bool createDirectories(const std::string& path, Ref<Error>* error) {
  std::size_t end = 0;
  do {
    end = path.find('/', end + 1);
    const std::string folder = path.substr(0, end);
    if (!succeeded(makeDirectory(folder), folder, error)) {
      return false;
    }
  } while (end != std::string::npos);
  return true;
}

std::optional<FileStatus> fileStatus(const Descriptor& file, Ref<Error>* error) {
  struct stat status {};
  if (!succeeded(errorOf(fstat(file.number(), &status)), kOpenFileName, error)) {
    return std::nullopt;
  }
  return statusFrom(status);
}

Date fileClockNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return dateFrom(now);
}

bool isRemoved(const Descriptor& file) {
  struct stat status {};
  return fstat(file.number(), &status) == 0 && status.st_nlink == 0;
}

bool isFileAt(const Descriptor& file, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return fstat(file.number(), &opened) == 0 && opened.st_nlink > 0 &&
         stat(kernelPath(path), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

std::optional<Data> readFile(const std::string& path, Ref<Error>* error, FinalLink link) {
  const Descriptor file = openForReading(path, link);
  if (!succeeded(errorOf(file.number()), path, error)) {
    return std::nullopt;
  }
  return readRegularFile(file, path, error);
}

std::optional<Data> readFile(const Descriptor& file, Ref<Error>* error) {
  return readRegularFile(file, kOpenFileName, error);
}

bool replaceFile(const std::string& path, const Data& content, Ref<Error>* error) {
  return installFile(path, content, moveOver, error);
}

Value readPropertyListFile(const std::string& path, Ref<Error>* error, FinalLink link) {
  const std::optional<Data> xml = readFile(path, error, link);
  return xml ? decodePropertyList(*xml, error) : Value();
}

bool writePropertyListFile(const std::string& path, const Value& root, Ref<Error>* error) {
  const std::optional<Data> xml = encodePropertyList(root, error);
  return xml && replaceFile(path, *xml, error);
}

bool ensurePropertyListFile(const std::string& path, const Value& root, Ref<Error>* error) {
  const std::optional<Data> xml = encodePropertyList(root, error);
  return xml && installFile(path, *xml, moveUnlessTaken, error);
}

Descriptor openWithSharedLock(const std::string& path, int& errorNumber) {
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    // The daemon's lock file of the latest instance may be a link to another.
    Descriptor file = openForReading(path, FinalLink::kFollow);
    if (!file.isOpen() || flock(file.number(), LOCK_SH | LOCK_NB) != 0) {
      errorNumber = errno;
      return {};
    }
    // A lock on a file that has lost this name holds nothing back. It may have a successor.
    if (isFileAt(file, path)) {
      errorNumber = 0;
      return file;
    }
  }
  errorNumber = ENOENT;
  return {};
}

}  // namespace orvane
