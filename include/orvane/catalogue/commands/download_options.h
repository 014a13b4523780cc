#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// How a download is to be done. One thread at a time may use it, and a download that is handed it
/// may change it before the call returns.
///
/// The daemon receives the property-list form; the keyed archive is for clients. Decoding either
/// gives a missing or mistyped key false, 0 or none, not the default that is shown here.
class ORVANE_EXPORT ZVDownloadOptions : public Record<ZVDownloadOptions> {
 public:
  /// Leaves the choice of a time-out to the download.
  static constexpr std::int64_t kNoTimeoutChosen = -1;

  bool allowsCellularAccess = false;
  /// In seconds.
  std::int64_t timeoutIntervalForResource = kNoTimeoutChosen;
  /// Marks a background download, which the user may have turned off.
  bool discretionary = true;
  /// Archived, but never sent.
  bool disableUI = false;
  bool allowsExpensiveAccess = true;
  bool allowsConstrainedAccess = false;
  bool requiresPowerPluggedIn = false;
  bool canUseLocalCacheServer = false;
  bool prefersInfraWiFi = true;
  OptionalString sessionId;
  /// Property-list values for the catalogue server.
  std::optional<Dictionary> additionalServerParams;
  std::optional<Dictionary> analyticsData;
  bool liveServerCatalogOnlyIsOverridden = false;
  /// This class does not send it; only ZVKivDownloadOptions does. It is never logged.
  OptionalString downloadAuthorizationHeader;
  /// Never logged.
  std::optional<Data> decryptionKey;
  OptionalString sourceDirectory;
  /// Lets an asset download be resent, for up to three minutes, while the daemon is not ready.
  bool allowDaemonConnectionRetries = false;

  static Ref<ZVDownloadOptions> init();
  static Ref<ZVDownloadOptions> initWithPlist(const Dictionary& plist);

  static const ClassList& subclasses();

  bool liveServerCatalogOnly() const { return liveServerCatalogOnly_; }
  /// Sets `liveServerCatalogOnlyIsOverridden` too, whatever the value.
  void setLiveServerCatalogOnly(bool liveServerOnly);

  virtual Dictionary encodeAsPlist() const;

  std::string description() const override;
  /// The flags in short, with the session and, if asked for, the server parameters.
  std::string tightSummaryIncludingAdditional(bool includeAdditional) const;
  void logOptions() const;

 protected:
  void code(Coder& coder) override;
  /// Assigns the fields that the property-list form of this class holds.
  void readPlist(const Dictionary& plist);

 private:
  template <class Self, class Form>
  ORVANE_HIDDEN static void listFields(Self& self, Form& form);

  bool liveServerCatalogOnly_ = false;
};

/// The options of a software-update download.
class ORVANE_EXPORT ZVKivDownloadOptions final
    : public Record<ZVKivDownloadOptions, ZVDownloadOptions> {
 public:
  OptionalString requestedProductVersion;
  std::int64_t delayPeriod = 0;
  bool supervised = false;
  bool allowSameVersion = false;
  OptionalString prerequisiteBuildVersion;
  OptionalString prerequisiteProductVersion;
  bool prerequisiteReleaseTypeIsOverridden = false;
  OptionalString liveAssetAudienceUUID;
  OptionalString purpose;

  static Ref<ZVKivDownloadOptions> init();
  static Ref<ZVKivDownloadOptions> initWithPlist(const Dictionary& plist);

  const OptionalString& prerequisiteReleaseType() const { return prerequisiteReleaseType_; }
  /// Sets `prerequisiteReleaseTypeIsOverridden` too, even for none.
  void setPrerequisiteReleaseType(OptionalString releaseType);

  Dictionary encodeAsPlist() const override;

  std::string description() const override;

 private:
  void code(Coder& coder) override;

  template <class Self, class Form>
  ORVANE_HIDDEN static void listFields(Self& self, Form& form);

  OptionalString prerequisiteReleaseType_;
};

/// What can be changed on a download that is under way. One thread at a time may use it.
class ORVANE_EXPORT ZVDownloadConfig final : public Record<ZVDownloadConfig> {
 public:
  bool discretionary = true;

  static Ref<ZVDownloadConfig> init();
  /// A missing key gives false.
  static Ref<ZVDownloadConfig> initWithPlist(const Dictionary& plist);

  Dictionary encodeAsPlist() const;

  std::string summary() const;
  void logConfig() const;

 private:
  void code(Coder& coder) override;
};

}  // namespace orvane
