#pragma once

#include <optional>
#include <string_view>

#include "orvane/platform/object/date.h"
#include "orvane/platform/object/object.h"

namespace orvane {

/// "2001-01-01T00:00:00Z", without the fraction of a second. None outside years 1 to 9999.
OptionalString isoDateText(Date date);

/// None for anything that isoDateText() does not write.
std::optional<Date> parseIsoDate(std::string_view text);

}  // namespace orvane
