/*
 * Checks how a code, an operation name, a cause and a description turn into the text and the user
 * info of a ZVAutoAssetError.
 */
#include "orvane/autoasset/records/error.h"

#include <gtest/gtest.h>

#include "tests/support/values.h"

namespace orvane {
namespace {

TEST(AutoAssetError, SummaryNamesTheCode) {
  // A code that has no name here, such as 6610 or -1, falls back to the class name and keeps its
  // number.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "op:SUCCESS(0)"},
      {6104, "op:CommunicationFailure(6104)"},
      {6251, "op:CheckNoWaitNoDownloadedInstance(6251)"},
      {6537, "op:SecureUnableToMapToFarhold(6537)"},
      {6801, "op:NotImplemented(6801)"},
      {6610, "op:ZVAutoAssetError(6610)"},
      {-1, "op:ZVAutoAssetError(-1)"},
  };
  for (const auto& [code, summary] : cases) {
    EXPECT_EQ(ZVAutoAssetError::summaryForCode(code, "op"), summary);
  }
  EXPECT_EQ(ZVAutoAssetError::summaryForCode(6102, std::nullopt), "(null):MissingParameter(6102)");
}

TEST(AutoAssetError, CarriesItsDescriptionAndCauseAndNothingElse) {
  const auto bare = ZVAutoAssetError::buildError(7, "op", nullptr, std::nullopt);
  EXPECT_EQ(bare->domain(), "com.torvex.OrvaneError.AutoAsset");
  EXPECT_EQ(bare->code(), 7);
  EXPECT_EQ(bare->localizedDescription(), "[op:ZVAutoAssetError(7)]");
  // The description is the single entry; a cause adds the second one below.
  EXPECT_EQ(bare->userInfo().size(), 1U);

  const auto full = ZVAutoAssetError::buildError(ZVAutoAssetErrorInvalidValue, "op", bare, "why");
  EXPECT_EQ(full->localizedDescription(), "[op:InvalidValue(6108)] why");
  EXPECT_EQ(full->underlyingError(), bare);
  EXPECT_EQ(full->userInfo().size(), 2U);

  // An empty description is not a missing one: the space that goes before it stays.
  EXPECT_EQ(ZVAutoAssetError::buildError(0, "op", nullptr, "")->localizedDescription(),
            "[op:SUCCESS(0)] ");
}

}  // namespace
}  // namespace orvane
