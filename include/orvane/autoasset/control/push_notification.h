#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/autoasset/records/update_policy.h"
#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// Why the server sent a push.
enum ZVAutoAssetPushReason : std::int64_t {
  ZVAutoAssetPushReasonNone = 0,
  ZVAutoAssetPushReasonNewerAssetVersion = 1,
  ZVAutoAssetPushReasonRevokedAssetVersion = 2,
  ZVAutoAssetPushReasonAddUpdatePolicy = 3,
  ZVAutoAssetPushReasonRemoveUpdatePolicy = 4,
  ZVAutoAssetPushReasonRemoveAllUpdatePolicies = 5,
};

/// One push event. Nothing is validated. One thread at a time may change it.
class ORVANE_EXPORT ZVAutoAssetPushNotification final : public Record<ZVAutoAssetPushNotification> {
 public:
  ZVAutoAssetPushReason pushReason = ZVAutoAssetPushReasonNone;
  std::optional<Dictionary> additionalPushParameters;

  static Ref<ZVAutoAssetPushNotification> initWithPushReason(
      ZVAutoAssetPushReason reason, OptionalString assetType = std::nullopt,
      OptionalString assetSpecifier = std::nullopt, OptionalString assetVersion = std::nullopt,
      Ref<ZVAutoAssetUpdatePolicy> updatePolicy = nullptr,
      std::optional<Dictionary> additional = std::nullopt);

  /// "UNKNOWN" for a code that is not listed.
  static std::string_view pushReasonName(std::int64_t reason);
  std::string_view pushReasonName() const { return pushReasonName(pushReason); }

  const OptionalString& assetType() const { return assetType_; }
  const OptionalString& assetSpecifier() const { return assetSpecifier_; }
  const OptionalString& assetVersion() const { return assetVersion_; }
  const Ref<ZVAutoAssetUpdatePolicy>& autoUpdatePolicy() const { return autoUpdatePolicy_; }

  /// "(type|specifier|version)", up to the first of them that is absent; empty without a type.
  std::string newAssetName() const;

  /// The dictionary of strings that stands for this event in the history file.
  Dictionary historyRepresentation() const;

  std::string summary() const;
  Dictionary newSummaryDictionary() const;

 private:
  void code(Coder& coder) override;

  OptionalString assetType_;
  OptionalString assetSpecifier_;
  OptionalString assetVersion_;
  Ref<ZVAutoAssetUpdatePolicy> autoUpdatePolicy_;
};

}  // namespace orvane
