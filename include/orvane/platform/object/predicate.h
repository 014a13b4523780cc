#pragma once

#include <optional>
#include <string>
#include <vector>

#include "orvane/export.h"
#include "orvane/platform/object/record.h"
#include "orvane/platform/object/value.h"

namespace orvane {

/// A condition on a dictionary: one key's value equals a given one, or several conditions all
/// hold. Immutable.
class ORVANE_EXPORT Predicate final : public Record<Predicate> {
 public:
  static Ref<Predicate> comparison(std::string key, Value value);
  /// With no terms it always holds.
  static Ref<Predicate> conjunction(std::vector<Ref<Predicate>> terms);

  bool evaluate(const Dictionary& subject) const;

  /// `Language == "en" AND Revision == 13`
  std::string description() const override;

 private:
  void code(Coder& coder) override;

  OptionalString key_;
  Value value_;
  std::optional<std::vector<Ref<Predicate>>> terms_;
};

}  // namespace orvane
