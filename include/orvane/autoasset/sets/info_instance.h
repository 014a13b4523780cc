#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "orvane/autoasset/sets/entry.h"
#include "orvane/autoasset/sets/target.h"
#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// The "setInstance" payload of every set request: who asks, and about which set. Immutable.
class ORVANE_EXPORT ZVAutoAssetSetInfoInstance final : public Record<ZVAutoAssetSetInfoInstance> {
 public:
  /// The arguments of the initialiser.
  struct Fields {
    OptionalString clientDomainName;
    OptionalString autoAssetSetClientName;
    OptionalString clientProcessName;
    std::int64_t clientProcessID = 0;
    OptionalString assetSetIdentifier;
    OptionalString atomicInstance;
    ZVAutoAssetSetEntries autoAssetEntries;
    ZVAutoAssetSetTargets entriesWhenTargeting;
    std::optional<Uuid> frameworkInstanceUUID;
  };

  static Ref<ZVAutoAssetSetInfoInstance> initUsingClientDomain(Fields fields);

  const OptionalString& clientDomainName() const { return fields_.clientDomainName; }
  const OptionalString& autoAssetSetClientName() const { return fields_.autoAssetSetClientName; }
  const OptionalString& clientProcessName() const { return fields_.clientProcessName; }
  std::int64_t clientProcessID() const { return fields_.clientProcessID; }
  const OptionalString& assetSetIdentifier() const { return fields_.assetSetIdentifier; }
  const OptionalString& atomicInstance() const { return fields_.atomicInstance; }
  const ZVAutoAssetSetEntries& autoAssetEntries() const { return fields_.autoAssetEntries; }
  const ZVAutoAssetSetTargets& entriesWhenTargeting() const { return fields_.entriesWhenTargeting; }
  const std::optional<Uuid>& frameworkInstanceUUID() const { return fields_.frameworkInstanceUUID; }

  std::string summary() const;
  std::string description() const override;

 private:
  void code(Coder& coder) override;

  Fields fields_;
};

}  // namespace orvane
