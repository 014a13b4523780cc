#pragma once

#include <cstdint>
#include <string>

#include "orvane/autoasset/records/policy.h"
#include "orvane/autoasset/records/wait.h"
#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// What a client wants, and how long the service may wait for it. Immutable.
class ORVANE_EXPORT ZVAutoAssetInfoDesire final : public Record<ZVAutoAssetInfoDesire> {
 public:
  /// The arguments of the initialiser. The waits are seconds, or one of the values of wait.h.
  struct Fields {
    OptionalString updateCategoryDesiredByClient;
    Ref<ZVAutoAssetPolicy> clientAssetPolicy;
    /// For a lock, it becomes the lock reason.
    OptionalString desireReason;
    std::int64_t checkWaitTimeoutSecs = kWaitNone;
    std::int64_t lockWaitTimeoutSecs = kWaitNone;
    bool downloadProgressDesired = false;
  };

  static Ref<ZVAutoAssetInfoDesire> initWithDesiredCategory(Fields fields);

  const OptionalString& updateCategoryDesiredByClient() const {
    return fields_.updateCategoryDesiredByClient;
  }
  const Ref<ZVAutoAssetPolicy>& clientAssetPolicy() const { return fields_.clientAssetPolicy; }
  const OptionalString& desireReason() const { return fields_.desireReason; }
  std::int64_t checkWaitTimeoutSecs() const { return fields_.checkWaitTimeoutSecs; }
  std::int64_t lockWaitTimeoutSecs() const { return fields_.lockWaitTimeoutSecs; }
  bool downloadProgressDesired() const { return fields_.downloadProgressDesired; }

  std::string summary() const;

 private:
  void code(Coder& coder) override;

  Fields fields_;
};

}  // namespace orvane
