#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/catalogue/channel/progress.h"
#include "orvane/catalogue/commands/download_options.h"
#include "orvane/catalogue/identity/absolute_asset_id.h"
#include "orvane/catalogue/identity/diff.h"
#include "orvane/catalogue/support/results.h"
#include "orvane/export.h"
#include "orvane/platform/object/error.h"
#include "orvane/platform/object/value.h"

namespace orvane {

/// One asset of the catalogue, as a query or a load reported it. It is a snapshot: a download, a
/// cancel or a purge does not change it, and only refreshState() brings its state up to date.
///
/// Every member may be called from any thread. A completion runs exactly once, on the callback
/// queue and never inside the call; it may be empty, and the asset need not outlive it. It
/// must not throw: an exception that leaves it finds no handler on the library's thread, and
/// std::terminate ends the process. An asset
/// without a type or an identifier fails each operation that needs them, and sends nothing. A
/// reply that holds no result code counts as success.
class ORVANE_EXPORT ZVAsset final : public Object {
 public:
  using DownloadCompletion = std::function<void(ZVDownloadResult result)>;
  /// The error, of kDownloadErrorDomain, is null when the result is no failure.
  using DownloadCompletionWithError =
      std::function<void(ZVDownloadResult result, const Ref<Error>& error)>;
  using CancelCompletion = std::function<void(ZVCancelDownloadResult result)>;
  using PurgeCompletion = std::function<void(ZVPurgeResult result)>;
  /// The error, of kPurgeErrorDomain, is null on success.
  using PurgeCompletionWithError =
      std::function<void(ZVPurgeResult result, const Ref<Error>& error)>;
  using ConfigCompletion = std::function<void(ZVOperationResult result)>;

  /// From the daemon's description of an asset: "AssetProperties" holds the attributes, and
  /// "AssetAddedProperties" the type, identifier and state. What is missing or mistyped is none.
  static Ref<ZVAsset> initWithAttributes(const Dictionary& assetDictionary);

  /// @name Downloading the catalogue of a type
  /// A daemon that is not ready is asked once more, two seconds later. Null options are the default
  /// ones. Where no time-out was chosen, 900 seconds is written into the options. The second
  /// attempt reads them again, so they must be left alone until the completion.
  /// @{
  static void startCatalogDownload(const OptionalString& assetType, DownloadCompletion completion);
  static void startCatalogDownload(const OptionalString& assetType,
                                   const Ref<ZVDownloadOptions>& options,
                                   DownloadCompletion completion);
  static void startCatalogDownload(const OptionalString& assetType,
                                   const Ref<ZVDownloadOptions>& options,
                                   DownloadCompletionWithError completion);
  /// @}

  /// @name Cancelling the download of a catalogue
  /// The purpose is not sent.
  /// @{
  static void cancelCatalogDownload(const OptionalString& assetType, CancelCompletion completion);
  static void cancelCatalogDownload(const OptionalString& assetType, const OptionalString& purpose,
                                    CancelCompletion completion);
  /// @}

  /// @name Loading one asset
  /// Waits for the asset that differs from `absoluteId` in no more than the allowed ways, by
  /// default in none. Only a null identifier and a failed exchange set `error`: when the daemon
  /// answers with a code of its own, the result may be null while `error` is left alone.
  /// @{
  static Ref<ZVAsset> loadSync(const Ref<ZVAbsoluteAssetId>& absoluteId,
                               Ref<Error>* error = nullptr);
  static Ref<ZVAsset> loadSync(const Ref<ZVAbsoluteAssetId>& absoluteId,
                               const OptionalString& purpose, Ref<Error>* error = nullptr);
  static Ref<ZVAsset> loadSync(const Ref<ZVAbsoluteAssetId>& absoluteId,
                               const Ref<ZVAssetDiff>& allowedDifferences,
                               Ref<Error>* error = nullptr);
  static Ref<ZVAsset> loadSync(const Ref<ZVAbsoluteAssetId>& absoluteId,
                               const Ref<ZVAssetDiff>& allowedDifferences,
                               const OptionalString& purpose, Ref<Error>* error = nullptr);
  /// @}

  /// As initWithAttributes(), for an asset that follows `neighbour` in a reply. A type that equals
  /// the neighbour's shares its storage, as the assets of a catalogue mostly have one type.
  ORVANE_HIDDEN static Ref<ZVAsset> initFollowing(const Dictionary& assetDictionary,
                                                  const ZVAsset* neighbour);

  /// The first asset of a reply to a query or a load, or null.
  static Ref<ZVAsset> getLoadResultFromMessage(const Value& reply);

  /// Two lower-case hexadecimal digits for each byte.
  static std::string hashToString(const Data& hash);

  const std::optional<Dictionary>& attributes() const { return attributes_; }
  /// None for a missing attribute. The reference lasts as long as the asset.
  const Value& assetProperty(std::string_view key) const;
  const OptionalString& assetType() const { return *assetType_; }
  const OptionalString& assetId() const { return assetId_; }
  OptionalString purpose() const;
  ZVAssetState state() const { return state_; }

  /// @name What the last reported state says
  /// @{
  bool wasLocal() const;
  bool wasPreinstalled() const;
  bool wasPurgeable() const;
  bool wasInCatalog() const;
  bool wasDownloadable() const;
  /// @}

  /// Waits for the daemon. False, with the state unchanged, when it fails or cannot tell.
  bool refreshState();

  Ref<ZVAbsoluteAssetId> absoluteAssetId() const;
  /// Where the asset's archive lies on the server, when the attributes tell.
  std::optional<Url> assetServerUrl() const;
  /// The repository's folder for the asset's type. None for a type that holds a "/" or a NUL.
  OptionalString getBaseAssetRepositoryPath() const;
  /// The seconds that a download of the asset's size is given.
  std::int64_t calculateTimeout() const;

  /// @name The folder of the asset's content
  /// Unless the asset is ZVRequiredByOs, each waits for the daemon, which records the use.
  /// @{
  OptionalString getLocalFilePath() const;
  std::optional<Url> getLocalFileUrl() const;
  std::optional<Url> getLocalUrl() const;
  /// @}

  /// Has the callback told of the progress of this asset's download, until that ends. It may be
  /// attached before or after the start.
  void attachProgressCallBack(ZVProgressCallback callBack) const;

  /// Waits for the daemon. True unless it answers that the user has turned them off.
  bool nonUserInitiatedDownloadsAllowed() const;

  /// @name Downloading the asset
  /// Null options are the default ones, which are discretionary. A discretionary download first
  /// waits for nonUserInitiatedDownloadsAllowed(), and without it ends in ZVDownloadNotAllowed.
  ///
  /// The call may change three things in the options: the time-out where none was chosen, the use
  /// of a cache server as the attributes say, and connection retries for a software update. It must
  /// not be made from a progress callback.
  /// @{
  void startDownload(DownloadCompletion completion) const;
  void startDownload(const Ref<ZVDownloadOptions>& options, DownloadCompletion completion) const;
  void startDownload(const Ref<ZVDownloadOptions>& options,
                     DownloadCompletionWithError completion) const;
  /// The extractor, if there is one, is anything that can be archived.
  void commonAssetDownload(const Value& extractor, const Ref<ZVDownloadOptions>& options,
                           DownloadCompletionWithError completion) const;
  /// @}

  /// @name Changing a download that is under way
  /// A malformed purpose fails the synchronous form; the asynchronous one leaves it out.
  /// @{
  void configDownload(const Ref<ZVDownloadConfig>& config, ConfigCompletion completion) const;
  ZVOperationResult configDownloadSync(const Ref<ZVDownloadConfig>& config) const;
  /// @}

  /// @name Cancelling the download
  /// Only the asynchronous form sends the asset's purpose.
  /// @{
  void cancelDownload(CancelCompletion completion) const;
  ZVCancelDownloadResult cancelDownloadSync() const;
  /// @}

  /// @name Removing the asset from the device
  /// Only the synchronous form sends the asset's purpose.
  /// @{
  void purge(PurgeCompletion completion) const;
  void purgeWithError(PurgeCompletionWithError completion) const;
  ZVPurgeResult purgeSync() const;
  /// @}

  /// Waits for whether there is room for the unpacked asset, whose bytes go to `size`. When the
  /// attributes do not tell them, they count as 1,000,000 and the answer is wasLocal().
  bool spaceCheck(std::int64_t* size = nullptr) const;

  /// Waits for whether the daemon accepts the new threshold.
  bool overrideGarbageCollectionThreshold(std::uint64_t days) const;

  /// Compares the identifiers and nothing else. An asset without one equals none.
  bool isEqual(const Ref<ZVAsset>& other) const;
  std::size_t hash() const;

  std::string description() const override;
  /// Logs the attributes and, for a local asset, getLocalUrl().
  void logAsset() const;

 private:
  /// Lets std::make_shared, and no one else, call the constructor.
  struct Key {
    explicit Key() = default;
  };

 public:
  ORVANE_HIDDEN ZVAsset(Key key, const Dictionary& assetDictionary, const ZVAsset* neighbour);

 private:
  bool isIdentified() const { return assetType() && assetId_; }
  /// The attribute that purpose() reads.
  const Value& purposeAttribute() const;

  std::optional<Dictionary> attributes_;
  /// Never null. The assets of a reply mostly have one type, and share it.
  Ref<const OptionalString> assetType_;
  OptionalString assetId_;
  std::atomic<ZVAssetState> state_;
  /// Where purposeAttribute() found it, once it has looked.
  mutable std::atomic<const Value*> purpose_ = nullptr;
};

}  // namespace orvane
