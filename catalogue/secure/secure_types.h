#pragma once

#include <optional>
#include <string>

#include "orvane/catalogue/secure/secure_types.h"

namespace orvane {

/// The list of secure types in that folder of resources; none, with a log record, on any failure.
std::optional<Dictionary> _loadTypes(const std::string& resourceFolder);

}  // namespace orvane
