#pragma once

#include <string>
#include <string_view>

#include "orvane/platform/object/error.h"
#include "orvane/platform/object/value.h"

namespace orvane::standin {

/// Writes a persisted-state file as the daemon does: it makes the folders above `path` and replaces
/// the file atomically.
bool writePersistedState(const std::string& path, std::string_view policyVersion,
                         const Dictionary& state, Ref<Error>* error = nullptr);

}  // namespace orvane::standin
