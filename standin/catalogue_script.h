#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "orvane/catalogue/support/results.h"
#include "standin/fixture.h"
#include "standin/service.h"

namespace orvane::standin {

/// Serves a fixture as a catalogue: queries, downloads, local paths and purges. Any other command
/// gets a failure. Safe on any thread.
///
/// The catalogue is there from the start, and downloading it only notes the time. An asset's
/// download ends before the client's next request is read, and purposes share one repository.
class CatalogueScript {
 public:
  static constexpr const char* kServiceName = "com.torvex.orvaned.v2";

  explicit CatalogueScript(const Fixture& fixture);

  void operator()(const Request& request);

 private:
  struct Entry {
    FixtureAsset asset;
    Dictionary attributes;
    std::string assetId;
  };

  Dictionary answer(const Request& request);
  Dictionary query(const Dictionary& message) const;
  Dictionary installedIds(const Value& assetType) const;
  Dictionary localPath(const Entry& entry) const;
  ZVDownloadResult downloadCatalogue(const Value& assetType);
  ZVDownloadResult download(const Entry& entry, const Value& purpose, const Request& request);
  ZVPurgeResult purge(const Entry& entry);

  ZVAssetState stateOf(const Entry& entry) const;
  Value lastTimeChecked(const Value& assetType) const;
  static std::string folderOf(const Entry& entry);

  std::vector<Entry> entries_;
  std::map<std::pair<Value, Value>, const Entry*> entryByTypeAndId_;

  mutable std::mutex mutex_;
  std::set<const Entry*> installed_;
  /// From asset type to date.
  Dictionary lastTimeChecked_;
};

}  // namespace orvane::standin
