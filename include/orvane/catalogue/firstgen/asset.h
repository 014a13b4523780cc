#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/catalogue/assets/asset.h"
#include "orvane/export.h"
#include "orvane/platform/object/error.h"
#include "orvane/platform/object/value.h"

namespace orvane {

/// Where a first-generation asset stands on this device.
enum YXAssetState : std::int64_t {
  YXAssetStateNotDownloaded = 0,
  YXAssetStateDownloaded = 1,
  YXAssetStateDownloading = 2,
  YXAssetStatePaused = 3,
  YXAssetStateStalled = 4,
  YXAssetStateQueued = 5,
};

/// An asset as the first generation of the interface shows it. New code uses ZVAsset, which this
/// wraps.
///
/// The data members must not be changed while another thread calls the object; the rest is safe on
/// any thread. Errors are of YXErrorDomain. A completion may be empty, and runs on the concurrent
/// queue. A completion or a progress handler must not throw: an exception that leaves one finds no
/// handler on the library's thread, and std::terminate ends the process.
class ORVANE_EXPORT YXAsset final : public Object, public std::enable_shared_from_this<YXAsset> {
 public:
  using Completion = std::function<void(const Ref<Error>& error)>;
  /// Receives the end of a download. `progress` maps the asset's identifier to 1 when the asset is
  /// on the device and to 0 when it is not; it is none when the download was not started.
  using ProgressHandler =
      std::function<void(const std::optional<Dictionary>& progress, const Ref<Error>& error)>;

  /// May be null. Replacing it changes neither assetType(), attributes() and state() nor an
  /// operation that is under way.
  Ref<ZVAsset> zvAsset;
  /// Kept for the client.
  OptionalString clientName;
  /// A download that the user did not start is discretionary.
  bool userInitiatedDownload = false;

  /// The wrapped asset is ZVAsset::initWithAttributes() of the same dictionary.
  static Ref<YXAsset> initWithAssetType(OptionalString assetType, const Dictionary& attributes);
  /// Null gives an asset that wraps nothing.
  static Ref<YXAsset> initWithZVAsset(const Ref<ZVAsset>& asset);

  /// Waits for the daemon. True unless it answers that the user has turned them off.
  static bool nonUserInitiatedDownloadsAllowed();

  const OptionalString& assetType() const { return assetType_; }
  OptionalString identifier() const;
  /// Without the keys that begin with "__".
  Dictionary attributes() const;
  /// Those of the wrapped asset.
  std::optional<Dictionary> fullAttributes() const;
  /// As it was when this object was made.
  YXAssetState state() const;
  bool isPresentOnDisk() const;

  /// See ZVAsset::getLocalFileUrl().
  std::optional<Url> localURL() const;

  /// @name Where the asset's archive lies on the server
  /// When the attributes name no server, these wait for the daemon to name that of the type.
  /// @{
  std::optional<Url> assetServerUrl() const;
  std::optional<Url> systemAppServerUrl() const;
  /// @}

  /// See ZVAsset::spaceCheck(). `error` is always set to null.
  bool requiredDiskSpaceIsAvailable(std::int64_t* requiredBytes = nullptr,
                                    Ref<Error>* error = nullptr) const;

  ProgressHandler progressHandler() const;
  void setProgressHandler(ProgressHandler handler);

  /// Starts the download; the options are ignored. Its end goes, on the callback queue, to the
  /// progress handler that is set by then. When the user has turned background downloads off, the
  /// handler gets code 23 instead, before this returns.
  void beginDownloadWithOptions(const Dictionary& options = {});

  /// Always none.
  std::optional<Dictionary> downloadOptions() const { return std::nullopt; }

  /// @name Cancelling the download
  /// These do cancel it, but report the error of a retired operation even when that worked.
  /// @{
  void cancelDownload(Completion completion) const;
  bool cancelDownloadAndReturnError(Ref<Error>* error = nullptr) const;
  /// @}

  /// @name Retired operations
  /// These do nothing but log. Those that can fail do so, with code 33.
  /// @{
  void pauseDownload(Completion completion) const;
  bool pauseDownloadAndReturnError(Ref<Error>* error = nullptr) const;
  void resumeDownload(Completion completion) const;
  bool resumeDownloadAndReturnError(Ref<Error>* error = nullptr) const;
  void purge(Completion completion) const;
  bool purgeAndReturnError(Ref<Error>* error = nullptr) const;
  void adjustDownloadOptions(const Dictionary& options, Completion completion) const;
  bool requiredDiskSpaceIsAvailableForDownloadOptions(const Dictionary& options,
                                                      std::int64_t* requiredBytes = nullptr,
                                                      Ref<Error>* error = nullptr) const;
  /// Always 1.
  std::int64_t garbageCollectionBehavior() const;
  void setGarbageCollectionBehavior(std::int64_t behavior);
  /// Always now.
  Date installDate() const;
  /// @}

  /// Compares the types and the identifiers of the wrapped assets.
  bool isEqual(const Ref<YXAsset>& other) const;
  std::size_t hash() const;

  std::string description() const override;

 private:
  ORVANE_HIDDEN YXAsset(OptionalString assetType, Dictionary attributes, Ref<ZVAsset> asset);

  ORVANE_HIDDEN Value _getLocalAttribute(std::string_view key) const;
  ORVANE_HIDDEN void _downloadWithOptions();
  ORVANE_HIDDEN void reportDownload(const ZVAsset& asset, const Ref<Error>& error) const;

  const OptionalString assetType_;
  const Dictionary attributes_;

  mutable std::mutex mutex_;
  /// By Ref, so that no handler is copied or destroyed under the mutex.
  Ref<const ProgressHandler> progressHandler_;
};

}  // namespace orvane
