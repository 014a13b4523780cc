#include "catalogue/identity/category.h"

#include "orvane/platform/object/format.h"

namespace orvane {
namespace {

bool hasUnknownBits(std::uint64_t bits) { return bits > kZVDiffCategory_All; }

std::string_view originNote(std::uint64_t mask) {
  if (isCategoryIn(kZVDiffCategory_All, mask)) {
    return hasUnknownBits(mask) ? "(from newer)" : "";
  }
  return hasUnknownBits(mask) ? "(from newer, subset)" : "(from older)";
}

}  // namespace

std::string categorySimpleName(std::uint64_t bits) {
  if (isCategoryIn(kZVDiffCategory_All, bits)) {
    return "all";
  }
  if (isCategoryNone(bits)) {
    return "none";
  }
  for (const auto& [bit, name] : kZVDiffCategory_Bases) {
    if (categoryClean(bits) == bit) {
      return std::string(name);
    }
  }
  return hasUnknownBits(bits) ? formatText("%@%ld", "unknown", bits) : "some";
}

std::string categoryCompoundName(std::uint64_t bits) {
  std::string names;
  for (const auto& [bit, name] : kZVDiffCategory_Bases) {
    if (isCategoryIn(bit, bits)) {
      names.append(names.empty() ? "" : " ").append(name);
    }
  }
  return formatText("(%@)", names.empty() && hasUnknownBits(bits) ? "unknown" : names);
}

std::string categoryAssessDiffAndMask(std::uint64_t bits, std::uint64_t mask) {
  return formatText("%0lx/%0lx %@%@%@", bits, mask, categoryCompoundName(bits),
                    hasUnknownBits(bits) ? "+" : "", originNote(mask));
}

}  // namespace orvane
