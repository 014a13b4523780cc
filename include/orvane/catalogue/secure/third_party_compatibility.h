#pragma once

#include <optional>

#include "orvane/export.h"
#include "orvane/platform/object/value.h"

namespace orvane {

/// What is known of asset types that other organisations publish. Safe on any thread.
class ORVANE_EXPORT ZVThirdPartyCompatibility final {
 public:
  ZVThirdPartyCompatibility() = delete;

  /// @name The built-in table
  /// A type that it does not list gives false or none. At present it lists no type.
  /// @{
  static bool isThirdPartyAssetType(const Value& assetType);
  static OptionalString compatibilityVersionStringForAssetType(const Value& assetType);
  static std::optional<double> compatibilityVersionForAssetType(const Value& assetType);
  /// Only when it answers true is `outOrganizations`, if given, written.
  static bool permitThirdPartySigningForAssetType(const Value& assetType,
                                                  Set* outOrganizations = nullptr);
  /// For a listed type this waits for the daemon.
  static OptionalString defaultThirdPartyServerURLForAssetType(const Value& assetType);
  /// @}

  /// @name Trusted certificate authorities
  /// Only an internal build has them; any other answers false and runs nothing. They rewrite one
  /// entry of the trust service's list of test anchors, and block while the privileged command
  /// runner runs twice. A list that cannot be read is replaced, and its other entries are lost. A
  /// certificate that is added twice is listed twice.
  /// @{
  static bool addTrustedSigningCertificateAuthority(const Data& certificate);
  static bool clearAllTrustedSigningCertificateAuthorities();
  /// @}
};

}  // namespace orvane
