#pragma once

#include <cstdint>
#include <string>

#include "orvane/autoasset/records/wait.h"
#include "orvane/autoasset/sets/policy.h"
#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// The "setDesire" payload: what the client wants, why, and how long it will wait. Immutable.
class ORVANE_EXPORT ZVAutoAssetSetInfoDesire final : public Record<ZVAutoAssetSetInfoDesire> {
 public:
  /// The arguments of the initialiser. The waits are seconds, or one of the values of wait.h.
  struct Fields {
    Ref<ZVAutoAssetSetPolicy> clientAssetSetPolicy;
    OptionalString desireReason;
    bool awaitDownloadingOfDiscovered = false;
    std::int64_t checkWaitTimeoutSecs = kWaitNone;
    std::int64_t lockWaitTimeoutSecs = kWaitNone;
    bool downloadProgressDesired = false;
  };

  static Ref<ZVAutoAssetSetInfoDesire> initForClientAssetSetPolicy(Fields fields);

  const Ref<ZVAutoAssetSetPolicy>& clientAssetSetPolicy() const {
    return fields_.clientAssetSetPolicy;
  }
  const OptionalString& desireReason() const { return fields_.desireReason; }
  /// Whether a check waits until a newly discovered instance has been downloaded.
  bool awaitDownloadingOfDiscovered() const { return fields_.awaitDownloadingOfDiscovered; }
  std::int64_t checkWaitTimeoutSecs() const { return fields_.checkWaitTimeoutSecs; }
  std::int64_t lockWaitTimeoutSecs() const { return fields_.lockWaitTimeoutSecs; }
  bool downloadProgressDesired() const { return fields_.downloadProgressDesired; }

  std::string summary() const;

 private:
  void code(Coder& coder) override;

  Fields fields_;
};

}  // namespace orvane
