#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>

#include "orvane/export.h"
#include "orvane/platform/object/value.h"

namespace orvane {

/// What the list "orvane/SecureOrvaneTypes.plist", beside the loaded library, says of secure asset
/// types. Without a list every question answers false. Safe on any thread.
class ORVANE_EXPORT ZVSecureOrvaneTypes final {
 public:
  static const Ref<ZVSecureOrvaneTypes>& sharedInstance();
  /// Reads the list anew. One that cannot be read is logged, and leaves types() absent.
  static Ref<ZVSecureOrvaneTypes> init();

  std::optional<Dictionary> types() const;
  void setTypes(std::optional<Dictionary> types);

  /// Whether the asset type supports the core layer of the operating system.
  bool supportsHalden(std::string_view assetType) const;

  /// Whether the list has a file-system tag for the pair. Only then is `tag`, if given, written.
  bool fsTag(std::uint32_t* tag, std::string_view assetType, std::string_view specifier) const;

 private:
  mutable std::mutex mutex_;
  std::optional<Dictionary> types_;
};

}  // namespace orvane
