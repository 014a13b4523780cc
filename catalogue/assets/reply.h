#pragma once

#include <optional>
#include <string_view>

#include "orvane/platform/object/class_list.h"
#include "orvane/platform/object/format.h"
#include "orvane/platform/object/value.h"

namespace orvane {

/// Where a reply keeps an archived dictionary, and the record for each way of not finding it.
struct ArchivedDictionary {
  std::string_view key;
  const ClassList& (*allowed)();
  Format<0> missingRecord;
  /// An error record, with the reason. Without it a damaged archive counts as one without a root.
  std::optional<Format<1>> damagedRecord;
  Format<0> noRootRecord;
  Format<0> notADictionaryRecord;

  /// Takes a reply of any shape.
  std::optional<Dictionary> readFrom(const Value& reply) const;
};

/// The key under which the reply to a query or a load keeps its part of the catalogue.
inline constexpr std::string_view kCatalogKey = "xmlData";

/// The asset dictionaries in a part of the catalogue; null, with a record, when it lists none.
const Array* assetsIn(const Dictionary& catalog);

}  // namespace orvane
