#include "orvane/autoasset/control/push_notification.h"

#include <utility>

#include "autoasset/records/code_names.h"
#include "autoasset/records/record_text.h"
#include "orvane/platform/object/format.h"

namespace orvane {
namespace {

constexpr CodeName kReasonNames[] = {
    {ZVAutoAssetPushReasonNone, "NONE"},
    {ZVAutoAssetPushReasonNewerAssetVersion, "NEWER_ASSET_VERSION"},
    {ZVAutoAssetPushReasonRevokedAssetVersion, "REVOKED_ASSET_VERSION"},
    {ZVAutoAssetPushReasonAddUpdatePolicy, "ADD_UPDATE_POLICY"},
    {ZVAutoAssetPushReasonRemoveUpdatePolicy, "REMOVE_UPDATE_POLICY"},
    {ZVAutoAssetPushReasonRemoveAllUpdatePolicies, "REMOVE_ALL_UPDATE_POLICIES"},
};

}  // namespace

Ref<ZVAutoAssetPushNotification> ZVAutoAssetPushNotification::initWithPushReason(
    ZVAutoAssetPushReason reason, OptionalString assetType, OptionalString assetSpecifier,
    OptionalString assetVersion, Ref<ZVAutoAssetUpdatePolicy> updatePolicy,
    std::optional<Dictionary> additional) {
  auto notification = std::make_shared<ZVAutoAssetPushNotification>();
  notification->pushReason = reason;
  notification->assetType_ = std::move(assetType);
  notification->assetSpecifier_ = std::move(assetSpecifier);
  notification->assetVersion_ = std::move(assetVersion);
  notification->autoUpdatePolicy_ = std::move(updatePolicy);
  notification->additionalPushParameters = std::move(additional);
  return notification;
}

std::string_view ZVAutoAssetPushNotification::pushReasonName(std::int64_t reason) {
  return nameOfCode(kReasonNames, reason);
}

std::string ZVAutoAssetPushNotification::newAssetName() const {
  if (!assetType_) {
    return {};
  }
  if (!assetSpecifier_) {
    return formatText("(%@)", assetType_);
  }
  if (!assetVersion_) {
    return formatText("(%@|%@)", assetType_, assetSpecifier_);
  }
  return formatText("(%@|%@|%@)", assetType_, assetSpecifier_, assetVersion_);
}

Dictionary ZVAutoAssetPushNotification::historyRepresentation() const {
  return {
      {"assetType", assetType_},
      {"assetSpecifier", assetSpecifier_},
      {"pushReasonName", pushReasonName()},
      {"autoUpdatePolicy",
       autoUpdatePolicy_ ? autoUpdatePolicy_->updatePolicyName() : std::nullopt},
      {"assetVersion", assetVersion_},
  };
}

std::string ZVAutoAssetPushNotification::summary() const {
  return formatText("%@%@|policy:%@|additional:%@", pushReasonName(), newAssetName(),
                    summaryOr(autoUpdatePolicy_, "NONE"),
                    additionalPushParameters ? "PRESENT" : "NONE");
}

Dictionary ZVAutoAssetPushNotification::newSummaryDictionary() const {
  return {
      {"pushReason", pushReasonName()},
      {"assetName", newAssetName()},
      {"autoUpdatePolicy", summaryDictionaryOf(autoUpdatePolicy_).value_or(Dictionary())},
      {"additionalPushParameters", additionalPushParameters.value_or(Dictionary())},
  };
}

void ZVAutoAssetPushNotification::code(Coder& coder) {
  coder.field("pushReason", pushReason);
  coder.field("assetType", assetType_);
  coder.field("assetSpecifier", assetSpecifier_);
  coder.field("assetVersion", assetVersion_);
  coder.field("autoUpdatePolicy", autoUpdatePolicy_);
  coder.field("additionalPushParameters", additionalPushParameters, attributeClasses());
}

}  // namespace orvane
