#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "orvane/catalogue/assets/query.h"
#include "orvane/catalogue/firstgen/asset.h"
#include "orvane/export.h"
#include "orvane/platform/object/error.h"
#include "orvane/platform/object/predicate.h"

namespace orvane {

/// The first generation's query for all assets of a type, in the catalogue or on the device. New
/// code uses ZVAssetQuery, which this wraps.
///
/// The data members and the wrapped query must be left alone while a run is under way; the rest is
/// safe on any thread. A completion must not throw: an exception that leaves one finds no handler
/// on the library's thread, and std::terminate ends the process.
class ORVANE_EXPORT YXAssetQuery final : public std::enable_shared_from_this<YXAssetQuery> {
 public:
  using Results = std::optional<std::vector<Ref<YXAsset>>>;
  using Completion = std::function<void(const Results& results, const Ref<Error>& error)>;

  /// The type whose catalogue is downloaded. The wrapped query keeps the one it was made with.
  OptionalString assetType;
  /// Kept for the client.
  OptionalString sessionIdentifier;
  /// How many seconds a run waits for the catalogue before it goes on without.
  double networkTimeout = 30;
  /// Skips the download of the catalogue.
  bool queriesLocalAssetInformationOnly = false;
  /// Kept for the client; it filters nothing.
  Ref<Predicate> predicate;
  /// The wrapped query. Null counts as one without an asset type.
  Ref<ZVAssetQuery> zvQuery;

  static Ref<YXAssetQuery> initWithAssetType(OptionalString assetType,
                                             OptionalString sessionIdentifier = std::nullopt);

  /// Holds for a dictionary that has all of these entries.
  static Ref<Predicate> queryPredicateForProperties(const Dictionary& properties);

  /// Each run replaces them.
  Results results() const;
  void setResults(Results results);

  /// Downloads the catalogue, runs the query and waits. `error` is set to null unless the query
  /// failed without results; a failed download is then its underlying error.
  Results runQueryAndReturnError(Ref<Error>* error = nullptr);
  /// The same, with the results as an array under YXQueryAssets.
  Dictionary runQueryForInfoReturnError(Ref<Error>* error = nullptr);
  /// The same on the concurrent queue, where the completion, which may be empty, runs too.
  void startQuery(Completion completion);
  /// Does nothing.
  void stopQuery() {}

 private:
  YXAssetQuery() = default;

  /// Overlapping runs take turns at the wrapped query.
  std::mutex queryMutex_;

  mutable std::mutex resultsMutex_;
  Results results_;
};

}  // namespace orvane
