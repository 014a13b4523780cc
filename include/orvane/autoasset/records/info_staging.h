#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "orvane/export.h"
#include "orvane/platform/log/log.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// What a software update needs staged, by stage group or as a whole. Immutable.
class ORVANE_EXPORT ZVAutoAssetInfoStaging final : public Record<ZVAutoAssetInfoStaging> {
 public:
  /// The arguments of the full initialiser.
  struct Fields {
    /// Of the update: "OSVersion", "Build", "TrainName", "RestoreVersion" and "GroupNames".
    std::optional<Dictionary> updateAttributes;
    /// From stage group to the dictionary of what can be staged in it.
    std::optional<Dictionary> byGroupAvailableForStagingAttributes;
    /// What can be staged, without groups. The request to determine all that is available for an
    /// update carries the update's attributes here, and not in `updateAttributes`.
    std::optional<Dictionary> allAvailableForStagingAttributes;
    /// From stage group to the size of its download.
    std::optional<Dictionary> byGroupTotalExpectedBytes;
    std::uint64_t totalExpectedBytes = 0;
  };

  static Ref<ZVAutoAssetInfoStaging> initWithUpdateAttributes(Fields fields);
  static Ref<ZVAutoAssetInfoStaging> initWithByGroupAvailableForStaging(
      std::optional<Dictionary> byGroupAvailable,
      std::optional<Dictionary> byGroupTotalExpectedBytes);
  static Ref<ZVAutoAssetInfoStaging> initWithAvailableForStaging(
      std::optional<Dictionary> allAvailable, std::uint64_t totalExpectedBytes);

  const std::optional<Dictionary>& updateAttributes() const { return fields_.updateAttributes; }
  const std::optional<Dictionary>& byGroupAvailableForStagingAttributes() const {
    return fields_.byGroupAvailableForStagingAttributes;
  }
  const std::optional<Dictionary>& allAvailableForStagingAttributes() const {
    return fields_.allAvailableForStagingAttributes;
  }
  const std::optional<Dictionary>& byGroupTotalExpectedBytes() const {
    return fields_.byGroupTotalExpectedBytes;
  }
  std::uint64_t totalExpectedBytes() const { return fields_.totalExpectedBytes; }

  /// By group when the update names groups, else as a whole.
  std::string summary() const;
  std::string description() const override;

  /// Logs the whole record, labelled by the message that carries it. The records go to the
  /// library's own categories; `logger` is not used.
  void fullDescription(const OptionalString& messageName, const Log* logger = nullptr) const;

 private:
  void code(Coder& coder) override;

  Fields fields_;
};

}  // namespace orvane
