#include <gtest/gtest.h>

#include "catalogue/secure/secure_types.h"
#include "orvane/catalogue/secure/third_party_compatibility.h"
#include "platform/system/files.h"
#include "platform/system/process.h"
#include "platform/system/root.h"
#include "tests/support/log_capture.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

TEST(SecureTypes, AnEmptyListIsShippedBesideTheLibrary) {
  EXPECT_EQ(_loadTypes(ORVANE_LIBRARY_FOLDER "/orvane"), Dictionary());
}

TEST(SecureTypes, EachFailureToLoadHasItsRecord) {
  const test::LogCapture log;
  const std::string folder = rootedPath("/resources");
  const std::string file = folder + "/SecureOrvaneTypes.plist";

  EXPECT_FALSE(_loadTypes(folder));
  EXPECT_EQ(log.await("Failed to load Orvane.framework bundle").category, "SecureZV");

  ASSERT_TRUE(createDirectories(folder));
  EXPECT_FALSE(_loadTypes(folder));
  EXPECT_TRUE(log.contains("Failed to find SecureOrvaneTypes.plist"));

  ASSERT_TRUE(writePropertyListFile(file, Array{"not", "a dictionary"}));
  EXPECT_FALSE(_loadTypes(folder));
  EXPECT_TRUE(log.contains("Failed to load SecureOrvaneTypes.plist"));

  const Dictionary list{{"type", Dictionary{{"SupportsHalden", true}}}};
  ASSERT_TRUE(writePropertyListFile(file, list));
  EXPECT_EQ(_loadTypes(folder), list);
}

TEST(SecureTypes, AnswersOnlyFromWellFormedEntries) {
  const Ref<ZVSecureOrvaneTypes> types = ZVSecureOrvaneTypes::sharedInstance();
  types->setTypes(Dictionary{
      {"full", Dictionary{{"SupportsHalden", true},
                          {"FSTags", Dictionary{{"x", 0xfffffffeU}, {"text", "7"}}}}},
      {"odd", Dictionary{{"SupportsHalden", false}, {"FSTags", Array{"x", 1}}}},
      {"flat", true},
  });

  std::uint32_t tag = 0;
  EXPECT_TRUE(ZVSecureOrvaneTypes::sharedInstance()->supportsHalden("full"));
  EXPECT_TRUE(types->fsTag(nullptr, "full", "x"));
  EXPECT_TRUE(types->fsTag(&tag, "full", "x"));
  EXPECT_FALSE(types->fsTag(&tag, "full", "text"));
  for (const char* assetType : {"odd", "flat", "missing"}) {
    EXPECT_FALSE(types->supportsHalden(assetType)) << assetType;
    EXPECT_FALSE(types->fsTag(&tag, assetType, "x")) << assetType;
  }

  types->setTypes(std::nullopt);
  EXPECT_FALSE(types->supportsHalden("full"));
  EXPECT_FALSE(types->fsTag(&tag, "full", "x"));
  EXPECT_EQ(tag, 0xfffffffeU);
}

TEST(ThirdPartyCompatibility, KnowsNoType) {
  using Table = ZVThirdPartyCompatibility;
  const test::LogCapture log;
  for (const Value& assetType : {Value("com.torvex.Orvane.Fonts"), Value(""), Value(), Value(3)}) {
    Set organizations{"untouched"};
    EXPECT_FALSE(Table::isThirdPartyAssetType(assetType));
    EXPECT_FALSE(Table::compatibilityVersionStringForAssetType(assetType));
    EXPECT_FALSE(Table::compatibilityVersionForAssetType(assetType));
    EXPECT_FALSE(Table::defaultThirdPartyServerURLForAssetType(assetType));
    EXPECT_FALSE(Table::permitThirdPartySigningForAssetType(assetType, &organizations));
    EXPECT_TRUE(organizations.contains("untouched"));
  }
  EXPECT_TRUE(log.records().empty()) << "the daemon was asked";
}

TEST(ThirdPartyCompatibility, OnlyAnInternalBuildChangesAuthorities) {
  if (isInternalBuild()) {
    GTEST_SKIP();
  }
  const test::LogCapture log;
  EXPECT_FALSE(ZVThirdPartyCompatibility::addTrustedSigningCertificateAuthority(Data("one")));
  EXPECT_FALSE(ZVThirdPartyCompatibility::clearAllTrustedSigningCertificateAuthorities());
  EXPECT_TRUE(log.contains("This operation may only performed on Torvex Internal."));
  EXPECT_EQ(log.records().size(), 2U) << "the runner was tried";
}

}  // namespace
}  // namespace orvane
