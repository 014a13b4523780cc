/*
 * Turns a fault into an Error whose description is the reason alone, or "reason: detail" when
 * there is a detail.
 */
#include "platform/archive/fault.h"

#include <string>

namespace orvane {

Ref<Error> ArchiveFault::error(std::string_view detail) const {
  std::string description(reason);
  if (!detail.empty()) {
    description.append(": ").append(detail);
  }
  return Error::make(kArchiveErrorDomain, static_cast<std::int64_t>(code),
                     {{Error::kLocalizedDescriptionKey, description}});
}

}  // namespace orvane
