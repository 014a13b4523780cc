#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "orvane/platform/object/error.h"
#include "orvane/platform/object/value.h"
#include "platform/system/descriptor.h"

// Paths are taken as they are (see rootedPath); one that holds a NUL names no file. Failures of the
// system are errors of Error::kPosixDomain. Every descriptor is close-on-exec.
//
// What is made here has the permissions that its function names, whatever the umask: a privileged
// program must not hand its caller's umask on to the files that it leaves behind.

namespace orvane {

/// Whether the last name of a path is followed when it is a symbolic link. Links in the folders
/// above it are followed either way.
enum class FinalLink : bool { kFollow, kNoFollow };

/// With kNoFollow, a symbolic link exists whatever it points at.
bool fileExists(const std::string& path, FinalLink link = FinalLink::kFollow);

/// The path with every link and relative part resolved.
OptionalString realPath(const std::string& path);

/// Makes the folder and those above it that are missing, each with permissions 0755. A folder that
/// is there already, or a link to one, is taken as it is.
bool createDirectories(const std::string& path, Ref<Error>* error = nullptr);

/// What tells one file, and one version of it, from another.
struct FileStatus {
  std::uint64_t device;
  std::uint64_t inode;
  std::int64_t size;
  std::int64_t changeTimeNanoseconds;
  Date modificationDate;

  bool operator==(const FileStatus&) const = default;
};

std::optional<FileStatus> fileStatus(const Descriptor& file, Ref<Error>* error = nullptr);

/// The present by the clock that stamps files, which runs up to a tick behind Date::now(). A file
/// that is written from now on is not dated earlier.
Date fileClockNow();

/// Whether an open file has lost its last name, by being removed or replaced.
bool isRemoved(const Descriptor& file);

/// Whether `path` names the open file now, following symbolic links.
bool isFileAt(const Descriptor& file, const std::string& path);

/// The whole of a regular file of at most kMaxEncodedSize bytes. With kNoFollow, a symbolic link at
/// `path` fails with ELOOP.
std::optional<Data> readFile(const std::string& path, Ref<Error>* error = nullptr,
                             FinalLink link = FinalLink::kFollow);
/// The same from an open file, from its start and without moving its offset.
std::optional<Data> readFile(const Descriptor& file, Ref<Error>* error = nullptr);

/// Makes a temporary file beside `path`, never through a link, syncs it and renames it, so that
/// `path` holds either its old content or all of the new. A file that is replaced keeps its
/// permissions, and its owner where the caller may see to that; they are read from the file itself,
/// and a symbolic link in its place lends none. Otherwise the file has permissions 0644.
bool replaceFile(const std::string& path, const Data& content, Ref<Error>* error = nullptr);

/// As readFile().
Value readPropertyListFile(const std::string& path, Ref<Error>* error = nullptr,
                           FinalLink link = FinalLink::kFollow);
/// As replaceFile(); a value that XML cannot carry fails and leaves the old file.
bool writePropertyListFile(const std::string& path, const Value& root, Ref<Error>* error = nullptr);
/// The same, but a file that is at `path` already stays as it is, and that is a success.
bool ensurePropertyListFile(const std::string& path, const Value& root,
                            Ref<Error>* error = nullptr);

/// Opens `path` for reading and takes a shared flock without waiting; closing releases it. On
/// failure the descriptor is not open and `errorNumber` says why: EWOULDBLOCK when another holds
/// the lock exclusively, ENOENT also when the file was removed between the open and the lock.
Descriptor openWithSharedLock(const std::string& path, int& errorNumber);

}  // namespace orvane
