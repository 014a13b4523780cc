#pragma once

#include <optional>
#include <string>
#include <vector>

#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// The "setControl" payload: which sets a control request is about. Immutable.
class ORVANE_EXPORT ZVAutoAssetSetInfoControl final : public Record<ZVAutoAssetSetInfoControl> {
 public:
  /// The names that a request is limited to; none means all.
  using Filter = std::optional<std::vector<std::string>>;

  static Ref<ZVAutoAssetSetInfoControl> initClearingAfter(
      bool clearingAfter, Filter limitedToClientDomains = std::nullopt,
      Filter limitedToSetIdentifiers = std::nullopt);

  /// Whether the service is to clear what it reports once it has answered.
  bool clearingAfter() const { return clearingAfter_; }
  const Filter& limitedToClientDomains() const { return limitedToClientDomains_; }
  const Filter& limitedToSetIdentifiers() const { return limitedToSetIdentifiers_; }

  std::string summary() const;

 private:
  void code(Coder& coder) override;

  bool clearingAfter_ = false;
  Filter limitedToClientDomains_;
  Filter limitedToSetIdentifiers_;
};

}  // namespace orvane
