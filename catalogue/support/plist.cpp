#include "catalogue/support/plist.h"

#include "catalogue/support/log.h"

namespace orvane {
namespace {

Value getPlistEntryOfClass(const Dictionary& plist, std::string_view key,
                           std::string_view className) {
  const Value& entry = plist[key];
  return entry.className() == className ? entry : Value();
}

}  // namespace

OptionalString getPlistString(const Dictionary& plist, std::string_view key) {
  return getPlistEntryOfClass(plist, key, "String").string();
}

std::optional<std::int64_t> getPlistNumber(const Dictionary& plist, std::string_view key) {
  const Value entry = getPlistEntryOfClass(plist, key, "Number");
  return entry.isPresent() ? std::optional(entry.integerValue()) : std::nullopt;
}

bool getPlistNumberAsBool(const Dictionary& plist, std::string_view key) {
  return plist[key].boolValue();
}

std::optional<Data> getPlistData(const Dictionary& plist, std::string_view key) {
  return copyOf(getPlistEntryOfClass(plist, key, "Data").data());
}

std::optional<Dictionary> getPlistDictionary(const Dictionary& plist, std::string_view key) {
  const Dictionary* entry = plist[key].dictionary();
  if (entry == nullptr) {
    ORVANE_LOG_ERROR(catalogueLog(),
                     "%{public}s: Unable to extract plist object for key %{public}@ from dict",
                     "getPlistDictionary", key);
    ORVANE_LOG_ERROR(catalogueLog(),
                     "%{public}s: Extracted object for key %{public}@ is invalid/not a dictionary",
                     "getPlistDictionary", key);
  }
  return copyOf(entry);
}

std::optional<std::int64_t> determineUnarchiveSizeFromAttributes(const Value& attributes) {
  const Value& size = attributes["_UnarchivedSize"];
  return size.isPresent() ? std::optional(size.integerValue()) : std::nullopt;
}

}  // namespace orvane
