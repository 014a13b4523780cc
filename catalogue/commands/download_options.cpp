#include "catalogue/commands/download_options.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>

#include "catalogue/support/log.h"
#include "catalogue/support/naming.h"
#include "catalogue/support/plist.h"
#include "orvane/catalogue/channel/message.h"
#include "orvane/platform/archive/archive.h"
#include "platform/object/text.h"

namespace orvane {
namespace {

// With Coder, these are the three forms that a list of fields is handed to.

struct PlistWriter {
  Dictionary plist;

  void field(std::string_view key, Value member) { plist.set(key, std::move(member)); }
};

struct PlistReader {
  const Dictionary& plist;

  void field(std::string_view key, bool& member) { member = getPlistNumberAsBool(plist, key); }
  void field(std::string_view key, std::int64_t& member) {
    member = getPlistNumber(plist, key).value_or(0);
  }
  void field(std::string_view key, OptionalString& member) { member = getPlistString(plist, key); }
  void field(std::string_view key, std::optional<Data>& member) {
    member = getPlistData(plist, key);
  }
};

constexpr std::string_view kServerParamsKey = "AdditionalServerParams";
constexpr std::string_view kAnalyticsDataKey = "AnalyticsData";
constexpr std::string_view kAuthorizationHeaderKey = "DownloadAuthorizationHeader";

/// Both forms hold the server parameters as an archive of their own.
std::optional<Data> packServerParams(const std::optional<Dictionary>& params) {
  return params ? archive(*params) : std::nullopt;
}

std::optional<Dictionary> unpackServerParams(const std::optional<Data>& packed) {
  const Value root = packed ? unarchive(*packed, plistDecodeClasses()) : Value();
  if (root.isPresent() && root.dictionary() == nullptr) {
    ORVANE_LOG_INFO(catalogueLog(),
                    "Invalid additionalServerParams; not a dictionary. Leaving as nil.");
  }
  return copyOf(root.dictionary());
}

constexpr std::string_view presence(bool isPresent) {
  return isPresent ? "present" : "not present";
}

}  // namespace

template <class Self, class Form>
void ZVDownloadOptions::listFields(Self& self, Form& form) {
  form.field("allowsCellularAccess", self.allowsCellularAccess);
  form.field("allowsExpensive", self.allowsExpensiveAccess);
  form.field("allowsConstrained", self.allowsConstrainedAccess);
  form.field("requiresPowerPluggedIn", self.requiresPowerPluggedIn);
  form.field("prefersInfraWiFi", self.prefersInfraWiFi);
  form.field("timeoutIntervalForResource", self.timeoutIntervalForResource);
  form.field("canUseLocalCacheServer", self.canUseLocalCacheServer);
  form.field("discretionary", self.discretionary);
  form.field("decryptionKey", self.decryptionKey);
  form.field("sourceDirectory", self.sourceDirectory);
  form.field("allowDaemonConnectionRetries", self.allowDaemonConnectionRetries);
  form.field("LiveServerOnly", self.liveServerCatalogOnly_);
  form.field("LiveServerOnlyIsOverridden", self.liveServerCatalogOnlyIsOverridden);
  form.field("SessionId", self.sessionId);
}

Ref<ZVDownloadOptions> ZVDownloadOptions::init() { return std::make_shared<ZVDownloadOptions>(); }

Ref<ZVDownloadOptions> ZVDownloadOptions::initWithPlist(const Dictionary& plist) {
  auto options = init();
  options->readPlist(plist);
  return options;
}

const ClassList& ZVDownloadOptions::subclasses() { return classes<ZVKivDownloadOptions>(); }

void ZVDownloadOptions::setLiveServerCatalogOnly(bool liveServerOnly) {
  liveServerCatalogOnly_ = liveServerOnly;
  liveServerCatalogOnlyIsOverridden = true;
}

Dictionary ZVDownloadOptions::encodeAsPlist() const {
  PlistWriter writer;
  listFields(*this, writer);
  writer.field(kServerParamsKey, packServerParams(additionalServerParams));
  writer.field(kAnalyticsDataKey, analyticsData);
  return std::move(writer.plist);
}

void ZVDownloadOptions::readPlist(const Dictionary& plist) {
  PlistReader reader{plist};
  listFields(*this, reader);
  additionalServerParams = unpackServerParams(getPlistData(plist, kServerParamsKey));
  analyticsData = getPlistDictionary(plist, kAnalyticsDataKey);
}

void ZVDownloadOptions::code(Coder& coder) {
  listFields(*this, coder);
  coder.field("disableUI", disableUI);
  coder.field(kAuthorizationHeaderKey, downloadAuthorizationHeader);
  coder.field(kAnalyticsDataKey, analyticsData, attributeClasses());

  std::optional<Data> packed = packServerParams(additionalServerParams);
  coder.field(kServerParamsKey, packed);
  if (coder.isDecoding()) {
    additionalServerParams = unpackServerParams(packed);
  }
}

std::string ZVDownloadOptions::description() const {
  return formatText(
      "ZVDownloadOptions allowsCellular: %d resourceTimeout: %ld canUseCacheServer: %d discretionary: %d disableUI: %d sessionId: %@ additionalServerParams:%@ allowsExpensiveAccess:%d requiresPowerPluggedIn: %d prefersInfraWiFi: %d liveServerOnly: %d DownloadAuthorizationHeader: %@ analyticsData: %@ allowDaemonConnectionRetries: %d",
      allowsCellularAccess, timeoutIntervalForResource, canUseLocalCacheServer, discretionary,
      disableUI, sessionId, stringWithoutNewlines(additionalServerParams), allowsExpensiveAccess,
      requiresPowerPluggedIn, prefersInfraWiFi,
      liveServerCatalogOnlyIsOverridden ? int{liveServerCatalogOnly_} : -1,
      presence(downloadAuthorizationHeader.has_value()), presence(analyticsData.has_value()),
      allowDaemonConnectionRetries);
}

std::string ZVDownloadOptions::tightSummaryIncludingAdditional(bool includeAdditional) const {
  std::string summary =
      formatText("disc:%@,cell:%@,expen:%@,power:%@,cache:%@,pwifi:%@,live:%@,retry:%@",
                 yOrN(discretionary), yOrN(allowsCellularAccess), yOrN(allowsExpensiveAccess),
                 yOrN(requiresPowerPluggedIn), yOrN(canUseLocalCacheServer), yOrN(prefersInfraWiFi),
                 yOrN(liveServerCatalogOnly_ || liveServerCatalogOnlyIsOverridden),
                 yOrN(allowDaemonConnectionRetries));
  if (includeAdditional && additionalServerParams && !additionalServerParams->empty()) {
    summary = formatText("%@,+%@", summary, stringWithoutNewlines(additionalServerParams));
  }
  return sessionId ? formatText("%@,ssn:%@", summary, sessionId) : summary;
}

void ZVDownloadOptions::logOptions() const {
  ORVANE_LOG_INFO(catalogueLog(), "The download options are %{public}@", description());
}

template <class Self, class Form>
void ZVKivDownloadOptions::listFields(Self& self, Form& form) {
  form.field("RequestedProductVersion", self.requestedProductVersion);
  form.field("DelayPeriod", self.delayPeriod);
  form.field("Supervised", self.supervised);
  form.field("AllowSameVersion", self.allowSameVersion);
  form.field("PrerequisiteBuildVersion", self.prerequisiteBuildVersion);
  form.field("PrerequisiteProductVersion", self.prerequisiteProductVersion);
  form.field("PrerequisiteReleaseType", self.prerequisiteReleaseType_);
  form.field("PrerequisiteReleaseTypeIsOverridden", self.prerequisiteReleaseTypeIsOverridden);
  form.field("LiveAssetAudienceUUID", self.liveAssetAudienceUUID);
  form.field("Purpose", self.purpose);
}

Ref<ZVKivDownloadOptions> ZVKivDownloadOptions::init() {
  return std::make_shared<ZVKivDownloadOptions>();
}

Ref<ZVKivDownloadOptions> ZVKivDownloadOptions::initWithPlist(const Dictionary& plist) {
  auto options = init();
  options->readPlist(plist);
  PlistReader reader{plist};
  listFields(*options, reader);
  reader.field(kAuthorizationHeaderKey, options->downloadAuthorizationHeader);
  return options;
}

void ZVKivDownloadOptions::setPrerequisiteReleaseType(OptionalString releaseType) {
  prerequisiteReleaseType_ = std::move(releaseType);
  prerequisiteReleaseTypeIsOverridden = true;
}

Dictionary ZVKivDownloadOptions::encodeAsPlist() const {
  PlistWriter writer{ZVDownloadOptions::encodeAsPlist()};
  listFields(*this, writer);
  writer.field(kAuthorizationHeaderKey, downloadAuthorizationHeader);
  return std::move(writer.plist);
}

void ZVKivDownloadOptions::code(Coder& coder) {
  ZVDownloadOptions::code(coder);
  listFields(*this, coder);
}

std::string ZVKivDownloadOptions::description() const {
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the Record in between knows only the class name.
  const std::string base = ZVDownloadOptions::description();
  return formatText(
      "%@  + ZVKivDownloadOptions reqProdVersion: %@ delayPeriod: %ld managedDevice: %d allowSameVersion: %d prereqBuild: %@ prereqVersion: %@ prereqReleaseType: %@ liveAssetAudienceUUID: %@ purpose: %@",
      base, requestedProductVersion, delayPeriod, supervised, allowSameVersion,
      prerequisiteBuildVersion, prerequisiteProductVersion,
      prerequisiteReleaseTypeIsOverridden ? prerequisiteReleaseType_ : "(default)",
      liveAssetAudienceUUID, purpose);
}

Ref<ZVDownloadConfig> ZVDownloadConfig::init() { return std::make_shared<ZVDownloadConfig>(); }

Ref<ZVDownloadConfig> ZVDownloadConfig::initWithPlist(const Dictionary& plist) {
  auto config = init();
  config->discretionary = getPlistNumberAsBool(plist, "discretionary");
  return config;
}

Dictionary ZVDownloadConfig::encodeAsPlist() const { return {{"discretionary", discretionary}}; }

void ZVDownloadConfig::code(Coder& coder) { coder.field("discretionary", discretionary); }

std::string ZVDownloadConfig::summary() const {
  return formatText("discretionary:%@", yesOrNo(discretionary));
}

void ZVDownloadConfig::logConfig() const {
  ORVANE_LOG_INFO(catalogueLog(), "The config is discretionary: %d", discretionary);
}

std::int64_t calculateTimeout(std::int64_t size) {
  constexpr std::int64_t kSlowestBytesPerSecond = 7168;
  const auto seconds = std::clamp<std::int64_t>(size / kSlowestBytesPerSecond, 900, 604800);
  ORVANE_LOG_INFO(
      catalogueLog(),
      "Calculated the download timeout to be %ld hrs %ld mins %ld secs (%ld) for size %lld",
      seconds / 3600, seconds / 60 % 60, seconds % 60, seconds, size);
  return seconds;
}

bool addDownloadOptions(const Ref<ZVDownloadOptions>& options, Dictionary& request) {
  return addObjectToMessage(options ? options->encodeAsPlist() : Value(), &request,
                            "downloadOptionsLength", "downloadOptions");
}

bool addDownloadConfig(const Ref<ZVDownloadConfig>& config, Dictionary& request) {
  return addObjectToMessage(config ? config->encodeAsPlist() : Value(), &request,
                            "downloadConfigLength", "downloadConfig");
}

}  // namespace orvane
