#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orvane/catalogue/assets/asset.h"
#include "orvane/catalogue/channel/message.h"
#include "orvane/catalogue/support/results.h"
#include "orvane/export.h"
#include "orvane/platform/object/error.h"
#include "orvane/platform/object/value.h"

namespace orvane {

/// Asks the daemon for the assets of one type whose attributes pass some filters.
///
/// One thread at a time may use a query, and an asynchronous run counts as that thread until its
/// completion is called or isDone() turns true. A query may be run again; it then keeps the
/// identifiers and the dates that the new reply does not replace. A reply that holds no result code
/// counts as success. A completion must not throw: an exception that leaves one finds no handler on
/// the library's thread, and std::terminate ends the process.
class ORVANE_EXPORT ZVAssetQuery final : public Object,
                                         public std::enable_shared_from_this<ZVAssetQuery> {
 public:
  using Completion = std::function<void(ZVQueryResult result)>;
  /// The error, of kQueryErrorDomain, is null when the result is no failure.
  using CompletionWithError = std::function<void(ZVQueryResult result, const Ref<Error>& error)>;

  OptionalString purpose;
  /// Asks the daemon not to wait for the first unlock of the device.
  bool doNotBlockBeforeFirstUnlock = false;
  /// Asks the daemon not to wait for the network. Only queryMetaDataSync() sends it.
  bool doNotBlockOnNetworkStatus = false;

  /// Neither argument is validated.
  static Ref<ZVAssetQuery> initWithType(OptionalString assetType,
                                        OptionalString purpose = std::nullopt);

  const OptionalString& assetType() const { return assetType_; }

  /// @name Filters
  /// The key and the value are strings; `values` is an array of strings and nulls. The answer is 0,
  /// or 1 when an argument is of another kind and nothing was added.
  /// @{
  std::int64_t addKeyValuePair(const Value& key, const Value& value);
  std::int64_t addKeyValueArray(const Value& key, const Value& values);
  std::int64_t addKeyValueNull(const Value& key);
  /// @}

  /// One dictionary of "queryKey" and "queryValue" for each filter, in the order they were added.
  const Array& queryParams() const { return queryParams_; }

  ZVQueryReturnTypes returnTypes() const { return returnTypes_; }
  void returnTypes(ZVQueryReturnTypes types) { returnTypes_ = types; }

  /// Does nothing: results always have their state.
  void augmentResultsWithState(bool /*augment*/) {}

  /// Runs the query and waits. Results that come with a failure are kept too.
  ZVQueryResult queryMetaDataSync();

  /// @name Running the query in the background
  /// The query is kept alive until the completion, which may be empty, has run on the callback
  /// queue. A failure reaches only the completion: it changes neither results() nor resultCode().
  /// @{
  void queryMetaData(Completion completion);
  void queryMetaDataWithError(CompletionWithError completion);
  /// @}

  /// Waits for the identifiers of the type's installed assets, and changes only assetIds().
  ZVQueryResult queryInstalledAssetIds();

  /// Whether the last run has finished. Safe on any thread.
  bool isDone() const { return isDone_; }
  ZVQueryResult resultCode() const { return resultCode_; }
  /// In the daemon's order, without the members of its list that are not assets; none when its last
  /// reply held no list.
  const std::optional<std::vector<Ref<ZVAsset>>>& results() const { return results_; }
  /// The identifiers of those results that have one, or of the installed assets.
  const std::optional<Set>& assetIds() const { return assetIds_; }

  /// When the daemon last checked the catalogue.
  std::optional<Date> lastFetchDate() const { return lastFetchDate_; }
  std::optional<Date> postedDate() const { return postedDate_; }
  /// Whether fewer than `days` whole days lie between lastFetchDate() and now, in either direction.
  bool isCatalogFetchedWithinThePastFewDays(std::int32_t days) const;
  /// Whether any reply so far has said so.
  bool isCatalogFetchedFromLiveServer() const { return isLiveServer_; }

  std::string description() const override;

 private:
  explicit ZVAssetQuery(OptionalString assetType) : assetType_(std::move(assetType)) {}

  ZVQueryResult runSynchronously();
  ORVANE_HIDDEN void getResultsFromMessage(Value reply);

  OptionalString assetType_;
  Array queryParams_;
  ZVQueryReturnTypes returnTypes_ = ZVCatalogOnly;

  std::atomic<bool> isDone_ = false;
  ZVQueryResult resultCode_ = ZVQueryUnknownResult;
  std::optional<std::vector<Ref<ZVAsset>>> results_;
  std::optional<Set> assetIds_;
  std::optional<Date> lastFetchDate_;
  std::optional<Date> postedDate_;
  bool isLiveServer_ = false;
};

ORVANE_EXTERN_C_BEGIN

/// Sends the filters and settings of `query` for `assetType`, which must be a string, and returns
/// at once. The reply holds a ZVQueryResult. The query is only read; null is one without filters.
ORVANE_EXPORT void _ZVsendQueryMetaData(const Value& assetType, const Ref<ZVAssetQuery>& query,
                                        ZVReplyHandler completion);

ORVANE_EXTERN_C_END
}  // namespace orvane
