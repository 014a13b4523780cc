/*
 * Keeps the locked descriptors of one path, dropping removed files on each addition and closing
 * the rest together.
 */
#include "autoasset/sets/shared_lock.h"

#include <algorithm>
#include <utility>

#include "platform/system/files.h"

namespace orvane::sets {

bool SharedLock::covers(const std::string& path) const {
  return std::ranges::any_of(files_, [&](const Descriptor& file) { return isFileAt(file, path); });
}

void SharedLock::add(Descriptor file) {
  std::erase_if(files_, isRemoved);
  files_.push_back(std::move(file));
}

int SharedLock::close() {
  int errorNumber = 0;
  for (Descriptor& file : files_) {
    // Closing goes on after a failure; with several failures, the largest error number is
    // returned.
    errorNumber = std::max(errorNumber, file.close());
  }
  files_.clear();
  return errorNumber;
}

}  // namespace orvane::sets
