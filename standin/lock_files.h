#pragma once

#include <map>
#include <string>
#include <vector>

#include "orvane/autoasset/sets/status.h"
#include "platform/system/descriptor.h"

namespace orvane::standin {

/// One asset of an atomic instance, for which LockFiles makes content.
struct SetAsset {
  std::string assetType = "com.torvex.Orvane.Example";
  std::string assetSpecifier = "example";
  std::string assetVersion = "1.0";
  bool isSecure = false;
  /// The text of each file in the content, by name.
  std::map<std::string, std::string> files;
};

/// The daemon's side of one set's lock files, beneath `ORVANE_ROOT`. What cannot be written throws.
class LockFiles {
 public:
  LockFiles(std::string clientDomainName, std::string assetSetIdentifier);

  /// The lock file of `instance`, or the latest file for none.
  std::string path(const OptionalString& instance = std::nullopt) const;

  /// Writes the content of the assets and the instance's lock file, and makes it the latest
  /// instance. Returns the status that the file holds.
  Ref<ZVAutoAssetSetStatus> publish(const std::string& instance,
                                    const std::vector<SetAsset>& assets = {SetAsset()}) const;

  /// Atomically replaces the instance's lock file by one that holds `status`.
  void write(const std::string& instance, const Ref<ZVAutoAssetSetStatus>& status) const;

  /// Atomically points the latest file, which is a symbolic link, at the instance's.
  void makeLatest(const std::string& instance) const;

  /// The exclusive lock that the daemon takes before it deletes an instance. The descriptor is not
  /// open while any process, this one included, holds a shared lock, or when there is no file.
  Descriptor tryExclusiveLock(const std::string& instance) const;

  /// Deletes the instance's lock file and content, unless it is locked.
  bool tryRemove(const std::string& instance) const;

 private:
  std::string contentFolder(const std::string& instance) const;

  std::string clientDomainName_;
  std::string assetSetIdentifier_;
};

}  // namespace orvane::standin
