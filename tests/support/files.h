#pragma once

#include <sys/stat.h>
#include <sys/types.h>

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

/// The permission bits of what `path` names, not following a link; -1 when there is nothing.
inline int permissionsOf(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 ? static_cast<int>(status.st_mode & 07777) : -1;
}

}  // namespace orvane::test
