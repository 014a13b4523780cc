#include "catalogue/support/results.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/support/errors.h"
#include "tests/support/log_capture.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

TEST(Results, EveryTableEndsAtItsLastCode) {
  const std::pair<std::string, const char*> cases[] = {
      {ZVStringForZVQueryResult(ZVQueryResult{14}), "ZVQueryHasAllowedDifferences"},
      {ZVStringForZVQueryResult(ZVQueryResult{15}), "ZVQueryResult15"},
      {ZVStringForZVQueryReturnTypes(ZVQueryReturnTypes{6}), "ZVStrictlyObsoleteOnly"},
      {ZVStringForZVQueryReturnTypes(ZVQueryReturnTypes{7}), "ZVQueryReturnTypes7"},
      {ZVStringForZVAssetState(ZVAssetState{6}), "ZVInstalledWithOs"},
      {ZVStringForZVAssetState(ZVAssetState{-1}), "ZVAssetState18446744073709551615"},
      {ZVStringForZVVyxError(ZVVyxError{8}), "ZVVyxErrorUnableToReply"},
      {ZVStringForZVVyxError(ZVVyxError{9}), "ZVVyxError9"},
      {ZVStringForZVOperationResult(ZVOperationResult{5}), "ZVOperationInvalid"},
      {ZVStringForZVOperationResult(ZVOperationResult{6}), "ZVOperationResult6"},
      {ZVStringForZVCancelDownloadResult(ZVCancelDownloadResult{7}),
       "ZVCancelNotApplicableForInstalledWithOs"},
      {ZVStringForZVPurgeResult(ZVPurgeResult{12}), "ZVPurgePartiallyComplete"},
      {ZVStringForZVPurgeResult(ZVPurgeResult{13}), "ZVPurgeResult13"},
      {ZVStringForZVDownloadResult(ZVDownloadResult{85}), "ZVDownloadContentDecryptionFailed"},
      {errorStringForZVQueryResult(ZVQueryResult{15}),
       "Query failed due to Error 15 (ZVQueryResult15)."},
      {errorStringForZVCancelDownloadResult(ZVCancelDownloadResult{9}),
       "Download failed due to Error 9 (ZVCancelDownloadResult9)."},
      {errorStringForZVDownloadResult(ZVDownloadResult{86}),
       "Download failed due to Error 86 (ZVDownloadResult86)."},
      {errorStringForZVPurgeResult(ZVPurgeResult{0}), "Purge failed due to error 0"},
      {errorStringForZVPurgeResult(ZVPurgeResult{11}),
       "Purge failed as the device is before first unlock."},
      {errorStringForZVPurgeResult(ZVPurgeResult{13}), "Purge failed due to error 13"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(text, expected);
  }
}

template <class Result>
std::vector<int> benignCodes(bool (*isFailure)(Result)) {
  std::vector<int> codes;
  for (int code = -1; code < 100; ++code) {
    if (!isFailure(static_cast<Result>(code))) {
      codes.push_back(code);
    }
  }
  return codes;
}

TEST(Results, FewCodesAreNoFailure) {
  const test::LogCapture log;
  EXPECT_EQ(benignCodes(ZVIsQueryResultFailure), (std::vector{0, 2, 14}));
  EXPECT_EQ(benignCodes(ZVIsDownloadResultFailure), (std::vector{0, 14}));
  EXPECT_EQ(benignCodes(ZVIsCancelDownloadResultFailure), (std::vector{0, 3, 6, 7}));
  EXPECT_TRUE(log.contains("Unknown ZVCancelDownloadResult: 8 (ZVCancelDownloadResult8)"));
}

TEST(Errors, ADownloadErrorCarriesTheHintsOfItsCode) {
  const std::map<std::string, std::vector<int>> expected{
      {"usableDownload", {0, 10, 14, 15, 29}},
      {"requeryIsHelpful", {10, 28, 31, 32, 36, 48}},
      {"checkServer", {41, 42, 45}},
      {"checkSpaceNeeded", {37}},
      {"checkClockAndCerts", {70}},
      {"timeoutWithDetail", {80, 81, 82, 83}},
      {"checkFilesystemState", {4, 7, 33, 38, 76}},
      {"checkClient", {11, 12, 19, 20, 21, 22, 23, 39, 74}},
      {"checkTimeoutConditions", {51, 52, 53, 55, 56, 80, 81, 82, 83}},
      {"checkNetwork", {54, 57, 60, 61, 62, 64, 65, 67, 68}},
      {"tryAgainLater", {3, 16, 17, 18, 30, 34, 35, 47, 71}},
      {"retryWithBackoff", {1, 2, 8, 9, 13, 24}},
      {"checkConfiguration",
       {5, 6, 25, 26, 27, 40, 43, 44, 46, 49, 50, 58, 59, 63, 66, 72, 73, 75, 77}},
      {"generic", {3, 8, 32, 35}},
      {"vendrelNoLrqMatchFound", {18}},
      {"checkSSO", {75}},
  };
  std::map<std::string, std::vector<int>> found;
  for (int code = -1; code < 100; ++code) {
    const Ref<Error> error =
        ZVErrorForDownloadResultWithUnderlying(ZVDownloadResult{code}, nullptr, "Text");
    for (const auto& [key, value] : error->userInfo()) {
      if (value == true) {
        found[*key.string()].push_back(code);
      }
    }
  }
  EXPECT_EQ(found, expected);
}

TEST(Errors, TheDescriptionFallsBackToThatOfTheCodeAndYieldsToExtraEntries) {
  const Ref<Error> cause = ZVErrorForCancelDownloadResultWithUnderlying(ZVCancelFailed, nullptr);
  EXPECT_EQ(cause->domain(), "com.torvex.OrvaneError.CancelDownload");
  EXPECT_EQ(cause->localizedDescription(), "Cancel of download failed.");

  const Ref<Error> error = ZVErrorWithUnderlyingUserInfoAndString(
      "Domain", 1, cause, {{Error::kLocalizedDescriptionKey, "Extra"}}, "Given");
  EXPECT_EQ(error->localizedDescription(), "Extra");
  EXPECT_EQ(error->underlyingError(), cause);
}

}  // namespace
}  // namespace orvane
