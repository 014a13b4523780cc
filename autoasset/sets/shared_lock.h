#pragma once

#include <string>
#include <vector>

#include "platform/system/descriptor.h"

namespace orvane::sets {

/// What holds all the counted locks on one path: as a rule, one descriptor.
///
/// A lock stays with the file it was taken on. Once the path names another file, new locks need
/// that one too, while earlier ones still rely on theirs for as long as it exists.
class SharedLock {
 public:
  bool isOpen() const { return !files_.empty(); }
  /// The descriptor that was added last; -1 when there is none.
  int number() const { return isOpen() ? files_.back().number() : -1; }

  /// Whether the file that `path` names now is locked.
  bool covers(const std::string& path) const;

  /// Takes over a locked file, and lets go of those that have been removed.
  void add(Descriptor file);

  /// Releases every file, keeping the room for those added next. Returns 0, or the error number of
  /// a close that failed.
  int close();

 private:
  std::vector<Descriptor> files_;
};

}  // namespace orvane::sets
