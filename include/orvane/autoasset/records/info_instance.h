#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "orvane/autoasset/records/selector.h"
#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// Who makes a request, and about which asset. Immutable.
class ORVANE_EXPORT ZVAutoAssetInfoInstance final : public Record<ZVAutoAssetInfoInstance> {
 public:
  /// The arguments of the initialiser.
  struct Fields {
    OptionalString autoAssetClientName;
    OptionalString clientProcessName;
    std::int64_t clientProcessID = 0;
    Ref<ZVAutoAssetSelector> clientAssetSelector;
    /// Also the client identifier of the message.
    std::optional<Uuid> frameworkInstanceUUID;
  };

  static Ref<ZVAutoAssetInfoInstance> initForClientName(Fields fields);

  const OptionalString& autoAssetClientName() const { return fields_.autoAssetClientName; }
  const OptionalString& clientProcessName() const { return fields_.clientProcessName; }
  std::int64_t clientProcessID() const { return fields_.clientProcessID; }
  const Ref<ZVAutoAssetSelector>& clientAssetSelector() const {
    return fields_.clientAssetSelector;
  }
  const std::optional<Uuid>& frameworkInstanceUUID() const { return fields_.frameworkInstanceUUID; }

  std::string summary() const;
  std::string description() const override;

  /// For a record that is sent often: encodes its fields once, and from then on hands the encoder
  /// those bytes for as long as the selector holds what it held now. Call it before the record is
  /// shared.
  ORVANE_HIDDEN void keepEncodedFields();

 private:
  struct Kept;

  void code(Coder& coder) override;
  void codeFields(Coder& coder);

  Fields fields_;
  std::shared_ptr<const Kept> kept_;
};

}  // namespace orvane
