#include "orvane/autoasset/client/auto_asset.h"

#include <utility>

#include "autoasset/client/requests.h"
#include "autoasset/records/record_text.h"
#include "platform/system/files.h"
#include "platform/system/process.h"
#include "platform/system/root.h"

namespace orvane {
namespace {

using client::channel;

constexpr std::string_view kFrameworkVersion = "2.1.2";
constexpr std::string_view kBuildEnvironment =
    "|TARGET_CPU_X86_64|TARGET_OS_KEL|ZV_TARGET_OS_HOLLIN|";
constexpr std::string_view kStartupMarker =
    "/.nofollow/private/var/run/OrvaneStartupActivation.doneThisBoot";

const char* missingParameterText(bool hasName, bool hasSelector) {
  if (hasName) {
    return "assetSelector is a required parameter that was not provided";
  }
  return hasSelector
             ? "autoAssetClientName is a required parameter that was not provided"
             : "autoAssetClientName and assetSelector are required parameters yet neither was provided";
}

Ref<ZVAutoAssetInfoInstance> instanceFor(const OptionalString& clientName,
                                         Ref<ZVAutoAssetSelector> selector) {
  if (channel().setupConnectionState()) {
    return nullptr;
  }
  return ZVAutoAssetInfoInstance::initForClientName({
      .autoAssetClientName = clientName,
      .clientProcessName = processName(),
      .clientProcessID = processIdentifier(),
      .clientAssetSelector = std::move(selector),
      .frameworkInstanceUUID = channel().frameworkInstanceUUID(),
  });
}

}  // namespace

Ref<ZVAutoAsset> ZVAutoAsset::initForClientName(OptionalString clientName,
                                                Ref<ZVAutoAssetSelector> selector,
                                                OptionalString desiredPolicyCategory,
                                                Ref<Queue> completionQueue, Ref<Error>* error) {
  logZVAutoAssetVersion();
  frameworkInstanceSetLogDomain();
  if (!clientName || !selector) {
    setOut(error, ZVAutoAssetError::buildError(
                      ZVAutoAssetErrorMissingParameter, "auto(initForClientName)", nullptr,
                      missingParameterText(clientName.has_value(), selector != nullptr)));
    return nullptr;
  }

  auto handle = std::make_shared<ZVAutoAsset>();
  handle->clientName_ = std::move(clientName);
  handle->selector_ = std::move(selector);
  handle->category_ = std::move(desiredPolicyCategory);
  if (completionQueue) {
    handle->completionQueue_ = std::move(completionQueue);
  }
  setOut(error, nullptr);
  return handle;
}

Ref<ZVAutoAsset> ZVAutoAsset::initForClientName(OptionalString clientName,
                                                Ref<ZVAutoAssetSelector> selector,
                                                OptionalString desiredPolicyCategory,
                                                Ref<Error>* error) {
  return initForClientName(std::move(clientName), std::move(selector),
                           std::move(desiredPolicyCategory), nullptr, error);
}

Ref<ZVAutoAsset> ZVAutoAsset::initForClientName(OptionalString clientName,
                                                Ref<ZVAutoAssetSelector> selector,
                                                Ref<Queue> completionQueue, Ref<Error>* error) {
  return initForClientName(std::move(clientName), std::move(selector), std::nullopt,
                           std::move(completionQueue), error);
}

Ref<ZVAutoAsset> ZVAutoAsset::initForClientName(OptionalString clientName,
                                                Ref<ZVAutoAssetSelector> selector,
                                                Ref<Error>* error) {
  return initForClientName(std::move(clientName), std::move(selector), std::nullopt, nullptr,
                           error);
}

template <class T>
T ZVAutoAsset::get(T Content::*field) const {
  const std::lock_guard lock(contentMutex_);
  return content_.*field;
}

template <class T>
void ZVAutoAsset::set(T Content::*field, T value) {
  const std::lock_guard lock(contentMutex_);
  std::swap(content_.*field, value);
}

ZVAutoAsset::Content ZVAutoAsset::snapshot() const {
  const std::lock_guard lock(contentMutex_);
  return content_;
}

std::int32_t ZVAutoAsset::locksOfContent() const { return get(&Content::locks); }

void ZVAutoAsset::setLocksOfContent(std::int32_t count) { set(&Content::locks, count); }

Ref<ZVAutoAssetSelector> ZVAutoAsset::contentLockedSelector() const {
  return get(&Content::lockedSelector);
}

void ZVAutoAsset::setContentLockedSelector(Ref<ZVAutoAssetSelector> selector) {
  set(&Content::lockedSelector, std::move(selector));
}

OptionalString ZVAutoAsset::contentLockedReason() const { return get(&Content::lockedReason); }

void ZVAutoAsset::setContentLockedReason(OptionalString reason) {
  set(&Content::lockedReason, std::move(reason));
}

std::optional<Url> ZVAutoAsset::localContentURL() const { return get(&Content::url); }

void ZVAutoAsset::setLocalContentURL(std::optional<Url> url) { set(&Content::url, std::move(url)); }

std::optional<Dictionary> ZVAutoAsset::assetAttributes() const { return get(&Content::attributes); }

void ZVAutoAsset::setAssetAttributes(std::optional<Dictionary> attributes) {
  set(&Content::attributes, std::move(attributes));
}

Value ZVAutoAsset::assetAttribute(const Value& key) const {
  const std::optional<Dictionary> attributes = assetAttributes();
  return attributes && key.isString() ? attributes->valueForKey(key) : Value();
}

std::string ZVAutoAsset::summary() const { return summaryWith(snapshot()); }

std::string ZVAutoAsset::description() const {
  const Content content = snapshot();
  return formatText("%@|attribs:%@", summaryWith(content), content.attributes);
}

std::string ZVAutoAsset::summaryWith(const Content& content) const {
  const std::string lockText =
      content.lockedSelector || content.lockedReason || content.url
          ? formatText("locked:%@(%@)|URL:%@", summaryOf(content.lockedSelector),
                       content.lockedReason, pathOf(content.url))
          : "unlocked";
  return formatText("%@(%@)|%@|%@%@", clientName_, summaryOf(selector_),
                    category_ ? formatText("desired:%@", category_) : "byPolicy", lockText,
                    content.attributes ? "(w/attribs)" : "");
}

void ZVAutoAsset::code(Coder& coder) {
  Content content = snapshot();
  coder.field("autoAssetClientName", clientName_);
  coder.field("assetSelector", selector_);
  coder.field("updateCategoryDesiredByClient", category_);
  coder.field("contentLockedSelector", content.lockedSelector);
  coder.field("contentLockedReason", content.lockedReason);
  coder.field("localContentURL", content.url);
  coder.field("assetAttributes", content.attributes, attributeClasses());
  if (coder.isDecoding()) {
    content_ = std::move(content);
  }
}

Ref<ZVAutoAssetInfoInstance> ZVAutoAsset::infoInstance() const {
  std::call_once(instanceOnce_, [this] {
    instance_ = instanceFor(clientName_, selector_);
    // Nearly every request of the handle carries it.
    if (instance_) {
      instance_->keepEncodedFields();
    }
  });
  return instance_;
}

Ref<ZVAutoAssetInfoInstance> ZVAutoAsset::lockedInfoInstance() const {
  Ref<ZVAutoAssetSelector> locked = contentLockedSelector();
  return locked ? instanceFor(clientName_, std::move(locked)) : infoInstance();
}

const Ref<Queue>& ZVAutoAsset::defaultDispatchQueue() { return channel().defaultDispatchQueue(); }

const Uuid& ZVAutoAsset::frameworkInstanceUUID() { return channel().frameworkInstanceUUID(); }

void ZVAutoAsset::frameworkInstanceSetLogDomain() { channel().frameworkInstanceSetLogDomain(); }

void ZVAutoAsset::logZVAutoAssetVersion() {
  static std::once_flag once;
  std::call_once(once, [] {
    ORVANE_LOG_INFO(autoAssetLog(),
                    "ZV-auto(FRAMEWORK_VERSION:%{public}@) | build environment:%{public}@",
                    kFrameworkVersion, kBuildEnvironment);
  });
}

bool ZVAutoAsset::hasStartupActivatedCompletedOnce() {
  return fileExists(rootedPath(kStartupMarker));
}

Ref<Error> ZVAutoAsset::setupConnectionState() { return channel().setupConnectionState(); }

void ZVAutoAsset::connectToServerFrameworkCompletion(const ErrorCompletion& completion) {
  channel().connectToServerFrameworkCompletion(completion);
}

Ref<ZVAutoAssetSelector> ZVAutoAsset::assetSelectorForAssetTargetOSVersion(
    const OptionalString& targetOSVersion, const OptionalString& targetBuildVersion) {
  return ZVAutoAssetSelector::initForAssetType(
      "ZVAutoAssetStage-target-all-asset-types",
      targetOSVersion.value_or("ZVAutoAssetStage-target-os-version-specifier"),
      targetBuildVersion.value_or("ZVAutoAssetControl-target-build-version-version"));
}

}  // namespace orvane
