#include "catalogue/secure/secure_types.h"

#include "catalogue/support/log.h"
#include "platform/object/text.h"
#include "platform/system/files.h"
#include "platform/system/process.h"

namespace orvane {
namespace {

std::nullopt_t noTypes(std::string_view record) {
  _ZVClientLog("SecureZV").write(LogLevel::kError, record);
  return std::nullopt;
}

}  // namespace

std::optional<Dictionary> _loadTypes(const std::string& resourceFolder) {
  if (!fileExists(resourceFolder)) {
    return noTypes("Failed to load Orvane.framework bundle");
  }
  const std::string path = appendingPathComponent(resourceFolder, "SecureOrvaneTypes.plist");
  if (!fileExists(path)) {
    return noTypes("Failed to find SecureOrvaneTypes.plist");
  }
  const Value list = readPropertyListFile(path);
  if (list.dictionary() == nullptr) {
    return noTypes("Failed to load SecureOrvaneTypes.plist");
  }
  return *list.dictionary();
}

const Ref<ZVSecureOrvaneTypes>& ZVSecureOrvaneTypes::sharedInstance() {
  static const auto& instance = *new Ref<ZVSecureOrvaneTypes>(init());
  return instance;
}

Ref<ZVSecureOrvaneTypes> ZVSecureOrvaneTypes::init() {
  auto made = std::make_shared<ZVSecureOrvaneTypes>();
  made->setTypes(_loadTypes(appendingPathComponent(libraryFolder(), "orvane")));
  return made;
}

std::optional<Dictionary> ZVSecureOrvaneTypes::types() const {
  const std::lock_guard lock(mutex_);
  return types_;
}

void ZVSecureOrvaneTypes::setTypes(std::optional<Dictionary> types) {
  const std::lock_guard lock(mutex_);
  types_.swap(types);
}

bool ZVSecureOrvaneTypes::supportsHalden(std::string_view assetType) const {
  return Value(types())[assetType]["SupportsHalden"].boolValue();
}

bool ZVSecureOrvaneTypes::fsTag(std::uint32_t* tag, std::string_view assetType,
                                std::string_view specifier) const {
  const Value listed = Value(types())[assetType]["FSTags"][specifier];
  if (!listed.isNumber()) {
    return false;
  }
  setOut(tag, static_cast<std::uint32_t>(listed.unsignedValue()));
  return true;
}

}  // namespace orvane
