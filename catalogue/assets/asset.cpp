/*
 * Presents one catalogue entry as an asset: type, identifier and attributes are fixed at
 * construction, while the state is a remembered value that `refreshState` replaces with the
 * daemon's answer. The `was...` methods judge that remembered state without asking the daemon, so
 * they can lag behind the device until a refresh succeeds. Paths are looked up on each call rather
 * than kept.
 */
#include "orvane/catalogue/assets/asset.h"

#include "catalogue/assets/attributes.h"
#include "catalogue/channel/send.h"
#include "catalogue/commands/download_options.h"
#include "catalogue/support/log.h"
#include "catalogue/support/naming.h"
#include "catalogue/support/paths.h"
#include "catalogue/support/results.h"
#include "orvane/catalogue/commands/asset_commands.h"
#include "platform/object/absent_value.h"
#include "platform/object/text.h"

namespace orvane {

ZVAsset::ZVAsset(Key /*key*/, const Dictionary& assetDictionary, const ZVAsset* neighbour)
    : attributes_(copyOf(assetDictionary["AssetProperties"].dictionary())) {
  const Value& added = assetDictionary["AssetAddedProperties"];
  const Value& type = added["AssetType"];
  // An entry of the same type as its neighbour shares the neighbour's string instead of allocating
  // another. A null neighbour, a type that is not a string or a different type leads to a new one.
  assetType_ = neighbour != nullptr && type.isString() && neighbour->assetType() == type.text()
                   ? neighbour->assetType_
                   : std::make_shared<const OptionalString>(type.string());
  assetId_ = added["AssetId"].string();
  state_ = static_cast<ZVAssetState>(added["AssetState"].integerValue());
}

Ref<ZVAsset> ZVAsset::initWithAttributes(const Dictionary& assetDictionary) {
  return std::make_shared<ZVAsset>(Key(), assetDictionary, nullptr);
}

Ref<ZVAsset> ZVAsset::initFollowing(const Dictionary& assetDictionary, const ZVAsset* neighbour) {
  return std::make_shared<ZVAsset>(Key(), assetDictionary, neighbour);
}

std::string ZVAsset::hashToString(const Data& hash) { return hexText(hash.bytes()); }

// The result refers into this asset's attributes when it has them, so it must not be used after
// the asset is gone.
const Value& ZVAsset::assetProperty(std::string_view key) const {
  return attributes_ ? (*attributes_)[key] : absentValue();
}

const Value& ZVAsset::purposeAttribute() const {
  // The attributes never change, so one look is enough. Threads that race find the same.
  const Value* found = purpose_.load(std::memory_order_acquire);
  // Null means only that nobody has looked yet. A missing purpose also yields the address of a
  // value, so that outcome is cached too.
  if (found == nullptr) {
    found = &assetProperty(kPurposeAttribute);
    purpose_.store(found, std::memory_order_release);
  }
  return *found;
}

OptionalString ZVAsset::purpose() const { return purposeAttribute().string(); }

bool ZVAsset::wasLocal() const { return isLocalState(state()); }

bool ZVAsset::wasPreinstalled() const {
  // One read keeps both comparisons on the same state, even if `refreshState` stores a new one in
  // between.
  const ZVAssetState was = state();
  return was == ZVRequiredByOs || was == ZVInstalledWithOs;
}

bool ZVAsset::wasPurgeable() const {
  const ZVAssetState was = state();
  // A download in progress counts although it is not local yet, and ZVInstalledWithOs counts
  // although it is preinstalled; of the local states only ZVRequiredByOs is excluded.
  return was == ZVDownloading || (isLocalState(was) && was != ZVRequiredByOs);
}

bool ZVAsset::wasInCatalog() const {
  const ZVAssetState was = state();
  // ZVInstalledNotInCatalog is left out, and so are both preinstalled states, which say nothing of
  // the catalogue.
  return was == ZVNotPresent || was == ZVInstalled || was == ZVDownloading;
}

bool ZVAsset::wasDownloadable() const {
  const ZVAssetState was = state();
  return was == ZVNotPresent || was == ZVDownloading;
}

// Returns true only if the daemon answered with success and a known state. On every other path the
// remembered state stays as it was.
bool ZVAsset::refreshState() {
  if (!isIdentified()) {
    return false;
  }
  const Value& assetPurpose = purposeAttribute();
  const bool hasPurpose = assetPurpose.isString();
  if (hasPurpose) {
    ORVANE_LOG_DEBUG(catalogueLog(), "Refreshing with purpose: %@", assetPurpose);
  }
  // Blocks until the reply is in. The purpose goes along only if it is a string; `stateResult` is
  // read only once `result` is known to be a success.
  const auto [result, stateResult] = sendSyncReadingEntry(
      AssetRequest(ZV_REFRESH_ASSET_STATE, assetType(), assetId_,
                   hasPurpose ? AssetRequest::Text(assetPurpose.text()) : std::nullopt),
      "StateResult", "-[ZVAsset refreshState]");
  if (result != ZVOperationSuccessful) {
    ORVANE_LOG_INFO(catalogueLog(), "State refresh failure server side: %ld (%{public}@)", result,
                    stringForZVOperationResult(result));
    return false;
  }

  const ZVAssetState oldState = state();
  const auto newState = static_cast<ZVAssetState>(stateResult.integerValue());
  // The request itself succeeded here, but an unknown state would overwrite a more useful one, so
  // the old state is kept and the refresh reported as failed.
  if (newState == ZVUnknown) {
    ORVANE_LOG_INFO(
        catalogueLog(),
        "Could not determine state for %{public}@ asset %{public}@; leaving state the same %ld (%{public}@).",
        assetType(), assetId_, oldState, stringForZVAssetState(oldState));
    return false;
  }
  ORVANE_LOG_INFO(catalogueLog(), "Old state: %ld (%{public}@) --> new state: %lld (%{public}@)",
                  oldState, stringForZVAssetState(oldState), newState,
                  stringForZVAssetState(newState));
  state_ = newState;
  ORVANE_LOG_INFO(catalogueLog(), "Refresh state completed with result:%ld success:%@", result,
                  "YES");
  return true;
}

Ref<ZVAbsoluteAssetId> ZVAsset::absoluteAssetId() const {
  return ZVAbsoluteAssetId::initWithAssetId(assetId_, assetType(), attributes_);
}

Ref<ZVAssetDiff> ZVAbsoluteAssetId::diffFromAsset(const Ref<ZVAsset>& asset) const {
  // A null asset is passed on as a null identifier, so `diffFrom` decides what a comparison with
  // nothing means.
  return diffFrom(asset ? asset->absoluteAssetId() : nullptr);
}

std::optional<Url> ZVAsset::assetServerUrl() const {
  return urlOnServer(assetProperty(kBaseUrlAttribute), assetProperty(kRelativePathAttribute));
}

OptionalString ZVAsset::getBaseAssetRepositoryPath() const {
  // The type becomes a directory name below the repository root, so a missing one, or one unfit
  // for a file name, gives no path.
  if (!assetType() || !isSafeInFileName(*assetType())) {
    return std::nullopt;
  }
  return appendingPathComponent(getRepositoryPath(kRepositoryRoot),
                                *normalizedAssetType(assetType()));
}

std::int64_t ZVAsset::calculateTimeout() const {
  // The qualifier is needed: inside the class the bare name finds this member, which takes no
  // argument, and hides the free function.
  return orvane::calculateTimeout(assetProperty(kDownloadSizeAttribute).integerValue());
}

OptionalString ZVAsset::getLocalFilePath() const {
  const ZVAssetState was = state();
  // This state is settled before the check for identification, and no client access request is
  // sent from here. The other states need an identified asset and go through that request.
  if (was == ZVRequiredByOs) {
    const auto url =
        getLocalUrlFromTypeAndIdGivenDefaultRepoWithPurpose(assetType(), assetId_, was);
    return url ? OptionalString(url->path()) : std::nullopt;
  }
  if (!isIdentified()) {
    return std::nullopt;
  }
  _ZVensureExtension(assetType());
  return _ZVsendUpdateClientAccessGetPathWithPurposeSync(assetType(), assetId_, was, purpose());
}

std::optional<Url> ZVAsset::getLocalFileUrl() const {
  const OptionalString path = getLocalFilePath();
  // An empty path would turn into the working directory.
  if (!path || path->empty()) {
    return std::nullopt;
  }
  return Url::fileUrl(*path, /*isDirectory=*/true);
}

std::optional<Url> ZVAsset::getLocalUrl() const { return getLocalFileUrl(); }

bool ZVAsset::isEqual(const Ref<ZVAsset>& other) const {
  // Only identifiers count, not types or states. An asset without an identifier equals nothing,
  // not even itself.
  return other && assetId_ && assetId_ == other->assetId_;
}

// Built from the identifier alone, as `isEqual` is, so equal assets have equal hashes.
std::size_t ZVAsset::hash() const { return std::hash<OptionalString>()(assetId_); }

std::string ZVAsset::description() const {
  return formatText("assetType: \"%@\"; assetId: %@ State: %ld", assetType(), assetId_, state());
}

void ZVAsset::logAsset() const {
  ORVANE_LOG_INFO(catalogueLog(),
                  "assetId: %{public}@ State: %ld attributes: %{public}@ purpose: %{public}@",
                  assetId_, state(), attributes_, purposeDirectoryName(purposeAttribute()));
  if (wasLocal()) {
    // The daemon records the use, so it is asked whatever the log's level.
    const auto url = getLocalUrl();
    ORVANE_LOG_INFO(catalogueLog(), "The asset is installed at: %{public}@", url);
  }
}

}  // namespace orvane
