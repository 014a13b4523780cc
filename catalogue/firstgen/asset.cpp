#include "orvane/catalogue/firstgen/asset.h"

#include <utility>
#include <vector>

#include "catalogue/assets/attributes.h"
#include "catalogue/firstgen/errors.h"
#include "catalogue/support/log.h"
#include "orvane/catalogue/commands/settings.h"
#include "orvane/catalogue/firstgen/constants.h"
#include "orvane/catalogue/firstgen/functions.h"

namespace orvane {
namespace {

constexpr std::string_view kDownloadStateAttribute = "__DownloadState";
constexpr std::string_view kLocalUrlAttribute = "LocalURL";

constexpr std::string_view YXDownloadStateBackgrounded = "Backgrounded";
constexpr std::string_view YXDownloadStateQueued = "Queued";

YXAssetState assetStateForStateString(std::string_view text) {
  static constexpr std::pair<std::string_view, YXAssetState> kStates[] = {
      {"Downloaded", YXAssetStateDownloaded},
      {"Downloading", YXAssetStateDownloading},
      {"Verifying", YXAssetStateDownloading},
      {"Unarchiving", YXAssetStateDownloading},
      {YXDownloadStateBackgrounded, YXAssetStateDownloading},
      {"Paused", YXAssetStatePaused},
      {"Stalled", YXAssetStateStalled},
      {YXDownloadStateQueued, YXAssetStateQueued},
  };
  for (const auto& [name, state] : kStates) {
    if (name == text) {
      return state;
    }
  }
  return YXAssetStateNotDownloaded;
}

std::string_view stateStringFor(ZVAssetState state) {
  if (isLocalState(state)) {
    return "Downloaded";
  }
  return state == ZVDownloading ? "Downloading" : "NotDownloaded";
}

Dictionary progressDictionaryForAssetIdAndState(const OptionalString& assetId, ZVAssetState state) {
  return {{assetId, isLocalState(state) ? 1 : 0}};
}

}  // namespace

YXAsset::YXAsset(OptionalString assetType, Dictionary attributes, Ref<ZVAsset> asset)
    : zvAsset(std::move(asset)),
      assetType_(std::move(assetType)),
      attributes_(std::move(attributes)) {}

Ref<YXAsset> YXAsset::initWithAssetType(OptionalString assetType, const Dictionary& attributes) {
  return Ref<YXAsset>(
      new YXAsset(std::move(assetType), attributes, ZVAsset::initWithAttributes(attributes)));
}

Ref<YXAsset> YXAsset::initWithZVAsset(const Ref<ZVAsset>& asset) {
  if (!asset) {
    return Ref<YXAsset>(new YXAsset(std::nullopt, Dictionary(), nullptr));
  }
  Dictionary attributes = asset->attributes().value_or(Dictionary());
  attributes.set(kDownloadStateAttribute, stateStringFor(asset->state()));
  return Ref<YXAsset>(new YXAsset(asset->assetType(), std::move(attributes), asset));
}

bool YXAsset::nonUserInitiatedDownloadsAllowed() { return YXNonUserInitiatedDownloadsAllowed(); }

OptionalString YXAsset::identifier() const { return zvAsset ? zvAsset->assetId() : std::nullopt; }

Dictionary YXAsset::attributes() const {
  std::vector<DictionaryEntry> shown;
  shown.reserve(attributes_.size());
  for (const DictionaryEntry& entry : attributes_) {
    if (!entry.key.text().starts_with("__")) {
      shown.push_back(entry);
    }
  }
  return Dictionary(std::move(shown));
}

std::optional<Dictionary> YXAsset::fullAttributes() const {
  if (!zvAsset) {
    ORVANE_LOG_INFO(catalogueLog(), "Could not get asset attributes: %{public}@", "no ZVAsset");
    return std::nullopt;
  }
  return zvAsset->attributes();
}

Value YXAsset::_getLocalAttribute(std::string_view key) const {
  Value value;
  if (key != kLocalUrlAttribute) {
    value = attributes_[key];
  } else if (zvAsset) {
    value = zvAsset->getLocalFileUrl();
  }
  if (!value.isPresent() && key != kDownloadStateAttribute) {
    ORVANE_LOG_INFO(catalogueLog(), "Could not get attribute '%{public}@': %{public}@", key,
                    "ZVAsset did have have attribute");
  }
  return value;
}

YXAssetState YXAsset::state() const {
  return assetStateForStateString(_getLocalAttribute(kDownloadStateAttribute).text());
}

bool YXAsset::isPresentOnDisk() const { return zvAsset && zvAsset->wasLocal(); }

std::optional<Url> YXAsset::localURL() const {
  return copyOf(_getLocalAttribute(kLocalUrlAttribute).url());
}

std::optional<Url> YXAsset::assetServerUrl() const {
  const Value& relativePath = attributes_[kRelativePathAttribute];
  if (!relativePath.isString()) {
    return std::nullopt;
  }
  OptionalString baseUrl = attributes_[kBaseUrlAttribute].string();
  if (!baseUrl) {
    ZVGetServerUrl(assetType_, &baseUrl);
  }
  return urlOnServer(baseUrl, relativePath);
}

std::optional<Url> YXAsset::systemAppServerUrl() const { return assetServerUrl(); }

bool YXAsset::requiredDiskSpaceIsAvailable(std::int64_t* requiredBytes, Ref<Error>* error) const {
  setOut(error, nullptr);
  return zvAsset && zvAsset->spaceCheck(requiredBytes);
}

YXAsset::ProgressHandler YXAsset::progressHandler() const {
  std::unique_lock lock(mutex_);
  const Ref<const ProgressHandler> handler = progressHandler_;
  lock.unlock();
  return handler ? *handler : nullptr;
}

void YXAsset::setProgressHandler(ProgressHandler handler) {
  auto replacement = std::make_shared<const ProgressHandler>(std::move(handler));
  const std::lock_guard lock(mutex_);
  progressHandler_.swap(replacement);
}

void YXAsset::beginDownloadWithOptions(const Dictionary& /*options*/) { _downloadWithOptions(); }

void YXAsset::_downloadWithOptions() {
  if (!userInitiatedDownload && !nonUserInitiatedDownloadsAllowed()) {
    ORVANE_LOG_INFO(catalogueLog(), "Background downloads not allowed at this time");
    // With nobody to tell, the decision is left to the wrapped asset, which asks for its own type.
    if (const ProgressHandler handler = progressHandler()) {
      handler(std::nullopt,
              logged(_YXCreateError(YXErrorDomain, kBackgroundDownloadErrorCode, nullptr,
                                    "background asset downloads not allowed at this time")));
      return;
    }
  }

  logDeprecation();
  if (!zvAsset) {
    return;
  }
  const auto options = ZVDownloadOptions::init();
  options->discretionary = !userInitiatedDownload;
  zvAsset->startDownload(options, [self = shared_from_this(), asset = zvAsset](
                                      ZVDownloadResult /*result*/, const Ref<Error>& error) {
    self->reportDownload(*asset, error);
  });
}

void YXAsset::reportDownload(const ZVAsset& asset, const Ref<Error>& error) const {
  const ProgressHandler handler = progressHandler();
  if (!handler) {
    return;
  }
  if (error) {
    ORVANE_LOG_INFO(catalogueLog(), "Deprecated V1 download failed");
  } else {
    ORVANE_LOG_INFO(catalogueLog(), "Deprecated V1 download succeeded using V2");
  }
  handler(
      progressDictionaryForAssetIdAndState(asset.assetId(), error ? asset.state() : ZVInstalled),
      _YXErrorForZVError(error));
}

bool YXAsset::isEqual(const Ref<YXAsset>& other) const {
  if (other.get() == this) {
    return true;
  }
  return other && zvAsset && zvAsset->isEqual(other->zvAsset) && zvAsset->assetType() &&
         zvAsset->assetType() == other->zvAsset->assetType();
}

std::size_t YXAsset::hash() const { return zvAsset ? zvAsset->hash() : 0; }

std::string YXAsset::description() const {
  return formatText("Asset type: %@\nAsset attributes: %@", assetType_, attributes_);
}

}  // namespace orvane
