// What each command makes of the daemon's reply.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "orvane/catalogue/commands/asset_commands.h"
#include "orvane/catalogue/commands/maintenance.h"
#include "orvane/catalogue/commands/purge.h"
#include "orvane/catalogue/commands/settings.h"
#include "tests/catalogue/fixture.h"

namespace orvane {
namespace {

using RepliesTest = test::CatalogueTest;
using test::blob;

Value described(const Ref<Error>& error) {
  return error
             ? formatText("%@ %d %@", error->domain(), error->code(), error->localizedDescription())
             : Value();
}

Value enabled() {
  bool flag = true;
  const ZVOperationResult result = ZVGetVendrelEnabled({}, &flag);
  return Array{result, flag};
}

Value serverUrl() {
  OptionalString url = "stale";
  const ZVOperationResult result = ZVGetServerUrl("T", &url);
  return Array{result, url};
}

Value dataVault() {
  Ref<Error> error = Error::make("Stale", 0);
  const bool isConfirmed = ZVEnsureDataVault("T", &error);
  EXPECT_EQ(isConfirmed, !error);
  return described(error);
}

Value brainInfo() {
  const Dictionary info = _ZVBrainGetInfo();
  return info["Error"].isPresent() ? described(info["Error"].object<Error>()) : info;
}

Value purge() {
  const test::Inbox<Ref<Error>> errors;
  ZVPurgeAll(Array(), errors.callback());
  return described(errors.take());
}

TEST_F(RepliesTest, SuccessFailureWrongKindsAndNoDaemon) {
  const Dictionary full{
      {"vendrelEnabled", true},
      {"vendrelAudience", "A"},
      {"vendrelUrl", "https://a"},
      {"BaseUrlKey", "U"},
      {"allowNonUserInitiated", false},
      {"localAssetPath", "/p"},
      {"OrvaneBrainInfo", blob(Dictionary{{"v", 1}})},
      {"Error", blob(Error::make("Daemon", 7, {{Error::kLocalizedDescriptionKey, "Why"}}))},
  };
  Dictionary failure = full;
  failure.set("Result", 3);
  Dictionary mistyped;
  for (const auto& entry : full) {
    mistyped.set(entry.key, Array());
  }

  const Value none;
  const char* const noInfo = "OrvaneBrainErrorDomain 901 Error getting OrvaneBrain info";
  const struct {
    std::function<Value()> call;
    Value answers[4];
  } cases[] = {
      {enabled, {Array{0, true}, Array{3, false}, Array{0, false}, Array{1, false}}},
      {serverUrl, {Array{0, "U"}, Array{3, none}, Array{2, none}, Array{1, none}}},
      {[] { return ZVGetVendrelAudience({}); }, {"A", none, none, none}},
      {ZVGetVendrelUrl, {Url::parse("https://a"), none, none, none}},
      {[] { return ZVNonUserInitiatedDownloadsAllowed(); }, {false, true, false, true}},
      {[] { return ZVSetHuxTokenValue("t"); }, {0, 3, 0, 1}},
      {[] { return _ZVsendUpdateClientAccessGetPathSync("T", "I", ZVInstalled); },
       {"/p", "/p", none, none}},
      {[] { return _ZVsendInstallAsset({}, {}); }, {true, false, true, false}},
      {_ZVsendGarbageCollect, {false, true, false, true}},
      {[] { return _ZVSendDataMigrator(true, true); }, {true, false, true, false}},
      {dataVault,
       {none,
        "com.torvex.OrvaneError 3 The asset type T could not be confirmed to be a data vault: ZVOperationNotEntitled",
        none,
        "com.torvex.OrvaneError 1 The asset type T could not be confirmed to be a data vault: ZVOperationVyxError"}},
      {brainInfo, {Dictionary{{"v", 1}}, noInfo, Dictionary(), noInfo}},
      {[] { return described(_ZVBrainUpdate({})); },
       {none, "Daemon 7 Why", none, "OrvaneBrainErrorDomain 900 Unable to decode error reply"}},
      {purge,
       {none, "com.torvex.OrvaneError.Purge 3 Purge failed as the asset was not present locally.",
        none,
        "com.torvex.OrvaneError.Purge 1 Purge attempt failed due to daemon culloff/crash. due to VYX_TYPE_ERROR"}},
  };
  const auto expectColumn = [&cases](int column) {
    for (const auto& row : cases) {
      EXPECT_EQ(row.call(), row.answers[column]) << "row " << &row - cases << ", column " << column;
    }
  };
  answerWith(full);
  expectColumn(0);
  answerWith(failure);
  expectColumn(1);
  answerWith(mistyped);
  expectColumn(2);
  service.kill();
  expectColumn(3);
}

TEST_F(RepliesTest, TheLocalPathIsLoggedWithWhatTheDaemonKnows) {
  answerWith({{"Result", 2}, {"localAssetPath", "/p"}, {"assetDataExistsPosNeg", -1}});
  _ZVsendUpdateClientAccessGetPathSync("T", "I", ZVInstalled);
  EXPECT_TRUE(log.contains(
      "getLocalPath asset T I local path is '/p', exists: NO, unable to update last access time 2 (ZVOperationFailed)"));
}

TEST_F(RepliesTest, ADataVaultNeedsAString) {
  Ref<Error> error;
  EXPECT_FALSE(ZVEnsureDataVault({}, &error));
  EXPECT_EQ(described(error),
            "com.torvex.OrvaneError 3 The assetType is not a valid string: ZVOperationNotEntitled");
}

TEST_F(RepliesTest, AnExtensionIsAskedForUntilOneIsConsumed) {
  const char* const readable = std::getenv("ORVANE_ROOT");
  const struct {
    Dictionary reply;
    const char* record;
  } attempts[] = {
      {{{"Result", 2}, {"sandboxExtensionKey", readable}}, "Extension failure server side"},
      {{}, "extension present"},
      {{{"sandboxExtensionKey", "/no/such/folder"}}, "unable to consume sandbox extension"},
      {{{"sandboxExtensionKey", readable}}, "Consumed extension"},
  };
  for (const auto& [reply, record] : attempts) {
    answerWith(reply);
    _ZVensureExtension("T");
    EXPECT_TRUE(log.contains(record));
  }
  _ZVensureExtension("T");
  _ZVensureExtension(std::nullopt);
  EXPECT_EQ(service.requestCount(), 4);
  _ZVensureExtension("Other");
  EXPECT_EQ(service.requestCount(), 5);
}

}  // namespace
}  // namespace orvane
