#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

namespace orvane::test {

/// Puts a umask in force for as long as it exists. The umask is the process's, so no thread may
/// make files meanwhile that should have another.
class Umask {
 public:
  explicit Umask(mode_t mask) : previous_(umask(mask)) {}
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;
  ~Umask() { umask(previous_); }

 private:
  mode_t previous_;
};

/// The permission bits of what `path` names, not following a link, in octal; "none" when there is
/// nothing.
inline std::string permissionsOf(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) {
    return "none";
  }
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "%04o", static_cast<unsigned>(status.st_mode & 07777));
  return text.data();
}

/// Gives a file the permissions 0666 and, where this process may, another owner, as the target of a
/// link that was planted for a privileged process would have. Returns the owner that it has then.
inline uid_t makeForeign(const std::string& path) {
  EXPECT_EQ(chmod(path.c_str(), 0666), 0);
  return chown(path.c_str(), 65534, 65533) == 0 ? 65534 : geteuid();
}

/// Whether `path` names a regular file, not a link, with that owner and those permissions.
inline testing::AssertionResult isFileOf(const std::string& path, uid_t owner,
                                         const std::string& permissions) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return testing::AssertionFailure() << path << " is no regular file";
  }
  if (status.st_uid != owner || permissionsOf(path) != permissions) {
    return testing::AssertionFailure()
           << path << " has owner " << status.st_uid << " and permissions " << permissionsOf(path);
  }
  return testing::AssertionSuccess();
}

}  // namespace orvane::test
