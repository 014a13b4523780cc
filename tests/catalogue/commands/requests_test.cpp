// What each command sends, and which arguments keep it from sending.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "orvane/catalogue/commands/asset_commands.h"
#include "orvane/catalogue/commands/maintenance.h"
#include "orvane/catalogue/commands/purge.h"
#include "orvane/catalogue/commands/settings.h"
#include "orvane/catalogue/commands/software_lookup.h"
#include "tests/catalogue/fixture.h"

namespace orvane {
namespace {

using test::withObject;

constexpr const char* kType = test::kAssetType;

struct Sending {
  std::function<void()> call;
  int command;
  Dictionary keys;
};

struct Refusal {
  std::function<Value()> call;
  Value answer;
  const char* record = nullptr;
};

class RequestsTest : public test::CatalogueTest {
 protected:
  void expectSent(std::initializer_list<Sending> cases) {
    answerWith({});
    for (auto [call, command, keys] : cases) {
      call();
      keys.set("messageAction", command);
      const Dictionary message = sent();
      EXPECT_EQ(message, keys);
      for (const auto& [key, value] : keys) {
        EXPECT_EQ(message[key.text()].kind(), value.kind()) << key.text();
      }
    }
  }

  void expectRefused(std::initializer_list<Refusal> cases) {
    answerWith({});
    for (const auto& [call, answer, record] : cases) {
      EXPECT_EQ(call(), answer);
      if (record != nullptr) {
        EXPECT_TRUE(log.contains(record));
      }
    }
    EXPECT_EQ(service.requestCount(), 0);
  }

  const Ref<ZVDownloadOptions> options = ZVDownloadOptions::init();
  const Dictionary asset{{"AssetType", "T"}, {"AssetId", "I"}};
  const Dictionary type{{"AssetType", kType}};
};

Dictionary operator+(Dictionary left, const Dictionary& right) {
  for (const auto& [key, value] : right) {
    left.set(key, value);
  }
  return left;
}

TEST_F(RequestsTest, OfAssetCommands) {
  const Dictionary purpose{{"Purpose", "P"}};
  const Dictionary withOptions = withObject({}, "downloadOptions", options->encodeAsPlist());
  const Dictionary download =
      asset + withOptions +
      Dictionary{{"RelativeUrlKey", "R"}, {"downloadSize", 9}, {"notificationInterval", 2}};
  expectSent({
      {[&] { _ZVsendDownloadMetaData(kType, options, {}); }, 2, type + withOptions},
      {[&] { _ZVsendDownloadAsset(options, "T", "I", 9, {}, "R", 2, {}, {}, {}); }, 3, download},
      {[&] { _ZVsendDownloadAsset(options, "T", "I", 9, "B", "R", 2, "X", "P", {}); }, 3,
       download + purpose + withObject({{"BaseUrlKey", "B"}}, "stExtractor", "X")},
      {[] { _ZVsendPurgeAsset("T", "I", ZVInstalled, {}); }, 5,
       asset + Dictionary{{"assetState", 2}}},
      {[] { _ZVsendCancelDownload("T", "I", "P", {}); }, 6, asset + purpose},
      {[] { _ZVensureExtension(kType); }, 7, type},
      {[] { _ZVsendConfigDownload("T", "I", "P", ZVDownloadConfig::init(), {}); }, 19,
       withObject(asset + purpose, "downloadConfig", Dictionary{{"discretionary", true}})},
      {[] { _ZVsendConfigDownload("T", "I", "a b", nullptr, {}); }, 19, asset},
      {[] { _ZVsendUpdateClientAccessGetPathWithPurposeSync("T", "I", ZVInstalled, "P"); }, 21,
       asset + purpose + Dictionary{{"localAssetPath", "true"}, {"assetState", 2}}},
      {[] { _ZVsendDumpClientAccess("T", "I", {}); }, 22, asset},
      {[] { _ZVsendDumpClientAccessWithPurpose("T", "I", "P", {}); }, 22, asset + purpose},
      {[] { _ZVsendCancelDownloadMetaData(kType, "P", {}); }, 28, type},
      {[] { _ZVsendInstallAsset(kType, "/a"); }, 42,
       type + Dictionary{{"OrvaneInstallAssetPath", "/a"}}},
  });
}

TEST_F(RequestsTest, OfSettings) {
  expectSent({
      {[] { ZVSetVendrelUrlForType(Url::parse("https://a/b"), kType); }, 9,
       type + Dictionary{{"vendrelUrl", "https://a/b"}}},
      {[] { ZVSetVendrelUrl({}); }, 9, {{"serverOverrideClear", true}}},
      {[] { ZVSetVendrelAudienceForType("A", kType); }, 10,
       type + Dictionary{{"vendrelAudience", "A"}}},
      {[] { ZVSetVendrelAudience({}); }, 10, {}},
      {[] { ZVSetServerUrlOverride({}, {}); },
       13,
       {{"serverOverrideClear", true}, {"serverUrlDefault", false}}},
      {[] { ZVSetServerUrlFallbackDefault(kType, "U"); }, 13,
       type + Dictionary{{"serverUrlOverride", "U"}, {"serverUrlDefault", true}}},
      {[] { ZVGetVendrelAudience(kType); }, 20, type},
      {[] { ZVGetVendrelEnabled(kType, nullptr); }, 32, type},
      {[] { ZVSetVendrelEnabled(7, true); }, 33, {{"vendrelEnabled", true}}},
      {[] { ZVSetHuxTokenPath("/token"); }, 34, {{"tokenPath", "/token"}}},
      {[] { ZVGetServerUrl(kType, nullptr); }, 36, type},
      {[] { ZVNonUserInitiatedDownloadsAllowedForAssetType(kType); }, 37, type},
      {[] { ZVNonUserInitiatedDownloadsAllowedForAssetType("malformed"); }, 37, {}},
      {[] { ZVSetHuxTokenValue("secret"); }, 43, {{"tokenValue", "secret"}}},
      {[] { ZVSetHuxTokenValue(7); }, 43, {}},
      {[] { ZVGetVendrelUrlForType(kType); }, 44, type},
      {[] { ZVSetPreferences(Array{1}); }, 46, {{"ZVPreferences", test::blob(Array{1})}}},
  });
  EXPECT_FALSE(log.contains("secret"));
}

TEST_F(RequestsTest, OfMaintenanceCommands) {
  const Dictionary kept{{"T", Array{"I"}}};
  const auto named = [](const std::string& prefix, const Dictionary& given) {
    Dictionary prefixed;
    for (const auto& [key, value] : given) {
      prefixed.set(prefix + *key.string(), value);
    }
    return prefixed;
  };
  const auto brain = [&](const Dictionary& given) {
    return named("OrvaneBrainUpdateOption", given);
  };
  const auto bundle = [&](const Dictionary& given) {
    return named("SecureOrvaneBundleOption", given);
  };
  const Dictionary brainAsGiven =
      brain({{"SSO", Data("s")}, {"Hux", "h"}, {"Discretionary", false}, {"Relaunch", true}});
  const Dictionary bundleAsGiven = bundle(
      {{"Path", "/b"}, {"Selectors", Array{kept}}, {"StageManifest", false}, {"SSO", Data("s")}});
  expectSent({
      {[] { _ZVclientSendQueryQFUrlState(true); }, 4, {{"QFUrlState", true}}},
      {[] { ZVSendRepairState(); }, 14, {}},
      {[] { _ZVClientSendRepairState({}); }, 14, {}},
      {[] { ZVMigrateAssets(kType); }, 15, type},
      {[] { ZVCleanV1Repository({}); }, 16, {}},
      {[] { _ZVsendGarbageCollect(); }, 23, {}},
      {[] { ZVPurgeAllWithPurpose(Array(), "P", {}); }, 24,
       withObject({{"Purpose", "P"}}, "purgeAssetTypeList", Array())},
      {[&] { ZVPurgeAllExceptGivenIds(Array{"T"}, kept, {}); }, 24,
       withObject(withObject({}, "purgeAssetTypeList", Array{"T"}), "purgeAssetTypePreservingList",
                  kept)},
      {[] { ZVPurgeCatalogsWithPurpose(Array{7}, "P", {}); }, 26,
       withObject({{"Purpose", "P"}}, "purgeAssetTypeList", Array{7})},
      {[] { ZVSoftwareLookupCancelDownload({}); }, 29, {}},
      {[] { ZVSoftwareLookupStartDownload(nullptr, {}); }, 30,
       withObject({}, "downloadOptions", options->encodeAsPlist())},
      {[] { ZVReportingRequest(-1, true, false); },
       35,
       {{"reportingChange", -1}, {"reportingSend", true}, {"reportingClear", false}}},
      {[] { ZVEnsureDataVault(kType); }, 38, type},
      {[] { _ZVSendDataMigrator(true, false); },
       39,
       {{"blockClient", true}, {"forceMigration", false}}},
      {[] { _ZVBrainGetInfo(); }, 40, {}},
      {[&] {
         _ZVBrainUpdate(brainAsGiven +
                        brain({{"NonBlocking", 2}, {"PurgeOnly", false}, {"Unknown", 1}}));
       },
       41, brainAsGiven + brain({{"NonBlocking", true}, {"PurgeOnly", true}})},
      {[&] {
         _SecureZVBundleCommand(
             3, bundleAsGiven +
                    bundle({{"ScpParametersOverride", Array{options}}, {"HaldenOnly", false}}));
       },
       45,
       bundleAsGiven + bundle({{"HaldenOnly", true}}) +
           Dictionary{{"SecureOrvaneBundleCommand", 3}}},
  });
}

/// A call of an asynchronous sender that gives the result in its reply.
template <class Sender, class... Arguments>
auto resultFrom(Sender sender, Arguments... arguments) {
  return [=] {
    const test::Inbox<Value> replies;
    sender(arguments..., [replies](const Value& reply) {
      EXPECT_TRUE(_getClientCallbackQueue()->isCurrent());
      replies.put(reply["Result"]);
    });
    return replies.take();
  };
}

TEST_F(RequestsTest, UnfitArgumentsOfAssetCommandsAreRefused) {
  constexpr auto kNone = std::nullopt;
  expectRefused({
      {resultFrom(_ZVsendDownloadAsset, options, "T", "I", 1, "B", kNone, 0, kNone, kNone), 23,
       "Bad asset meta data, cannot download: T I B (null)"},
      {resultFrom(_ZVsendDownloadAsset, nullptr, "T", "I", 1, "B", "R", 0, kNone, kNone), 22,
       "Bad options for asset type: T not sending message"},
      {resultFrom(_ZVsendDownloadAsset, options, "T", "I", 1, "B", "R", 0, "\xff", kNone), 11},
      {resultFrom(_ZVsendDownloadMetaData, kNone, options), 19},
      {resultFrom(_ZVsendDownloadMetaData, "T", nullptr), 22},
      {resultFrom(_ZVsendCancelDownloadMetaData, 7, kNone), 4},
      {[] { return _ZVsendInstallAsset(7, 7); }, false,
       "Orvane ZVInstallAsset sendOperationSync 42 (ZV_INSTALL_ASSET) given a non-QFString pathToAsset"},
  });
}

TEST_F(RequestsTest, UnfitSettingsAreRefused) {
  expectRefused({
      {[] { return ZVSetVendrelAudience(7); }, 1},
      {[] { return ZVSetVendrelUrl("https://a"); }, 5,
       "not QFURL (was given an String), returning ZVOperationInvalid."},
      {[] { return ZVSetPreferences({}); }, 5, "{_ZVsendSetPreferences} Encoding error: "},
      {[] { return ZVGetServerUrl({}, nullptr); }, 2,
       "passed invalid assetType (must be non-nil QFString)"},
      {[] { return ZVGetServerUrl("\xff", nullptr); }, 2, "could not read the assetType string"},
      {[] { return ZVSetServerUrlOverride(kType, 7); }, 2,
       "Orvane _ZVclientSendServerUrlOverride passed invalid QFString"},
      {[] { return ZVSetServerUrlFallbackDefault({}, "U"); }, 2,
       "Orvane _ZVclientSendServerUrlFallbackDefault passed invalid QFString"},
      {[] { return ZVMigrateAssets(7); }, 2,
       "Orvane ZVMigrateAssets sendOperationSync 15 (ZV_MIGRATE_ASSETS) given a non-QFString assetType"},
  });
}

TEST_F(RequestsTest, UnfitPurgesAreRefused) {
  const auto purge = [](const Value& types, const Value& kept) {
    return [=] {
      const test::Inbox<Ref<Error>> errors;
      ZVPurgeAllExceptGivenIds(types, kept, errors.callback());
      return errors.take()->code();
    };
  };
  expectRefused({
      {purge({}, {}), 10, "Asset types is not an array"},
      {purge(Array{"T", 7}, {}), 10, "Asset type in array is not a string"},
      {purge(Array(), Array()), 10, "Preserved IDs type is not an dictionary"},
      {purge(Array(), Dictionary{{7, Array()}}), 10, "Preserved IDs key is not a string"},
      {purge(Array(), Dictionary{{"T", "I"}}), 10, "Preserved IDs value is not an array for: T"},
      {purge(Array(), Dictionary{{"T", Array{"I", 7}}}), 10, "Preserved ID is not a string: T 7"},
      // Sending this one without its list would purge what the caller meant to keep.
      {purge(Array(), Dictionary{{"T", Array{"\xff"}}}), 10},
  });
}

}  // namespace
}  // namespace orvane
