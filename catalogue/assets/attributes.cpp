/*
 * Joins two attribute values into one URL, giving none when either part is unusable.
 */
#include "catalogue/assets/attributes.h"

namespace orvane {

std::optional<Url> urlOnServer(const Value& baseUrl, const Value& relativePath) {
  const auto base = Url::parse(baseUrl.text());
  if (!base || !relativePath.isString()) {
    return std::nullopt;
  }
  return base->appendingPathComponent(relativePath.text());
}

}  // namespace orvane
