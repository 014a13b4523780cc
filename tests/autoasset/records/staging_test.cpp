/*
 * Checks the text that staging and staged records print, as one-line summaries and as log lines.
 * Several records pass through roundTrip first, so those expectations cover what the archive keeps
 * as well as the formatting. Log tests create a LogCapture before calling fullDescription, then
 * compare the flattened records in order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "orvane/autoasset/records/info_staged.h"
#include "orvane/autoasset/records/info_staging.h"
#include "orvane/autoasset/records/selector.h"
#include "platform/brindle/support.h"
#include "tests/support/log_capture.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

using test::roundTrip;
using testing::ElementsAre;

constexpr char kRequired[] = "STAGE_GROUP_REQUIRED";
constexpr char kOptional[] = "STAGE_GROUP_OPTIONAL";

// Category and text are joined without a separator, so one string comparison checks both along
// with the order of the records.
std::vector<std::string> linesOf(const test::LogCapture& log) {
  std::vector<std::string> lines;
  for (const LogRecord& record : log.records()) {
    lines.push_back(record.category + record.text);
  }
  return lines;
}

TEST(Staging, SummaryGoesByGroupOnlyWhenTheUpdateNamesGroups) {
  // Several values have the wrong type on purpose: Build is a number and prints as (null), group
  // "x" holds an array, and its byte count is text.
  ZVAutoAssetInfoStaging::Fields fields = {
      .updateAttributes =
          Dictionary{{"OSVersion", "9"}, {"Build", 7}, {"TrainName", "t"}, {"RestoreVersion", "r"}},
      .byGroupAvailableForStagingAttributes =
          Dictionary{
              {kRequired, Dictionary{{"a", ZVAutoAssetSelector::initForAssetType("T")}, {"b", 1}}},
              {"x", Array{1, 2}}},
      .allAvailableForStagingAttributes = Dictionary{{"a", Null()}},
      .byGroupTotalExpectedBytes = Dictionary{{kRequired, 100}, {"x", "many"}},
      .totalExpectedBytes = UINT64_MAX,
  };
  // Without GroupNames the overall figures are used. The one key counts although its value is
  // Null, and the largest unsigned 64-bit total must print without turning negative.
  EXPECT_EQ(
      roundTrip(ZVAutoAssetInfoStaging::initWithUpdateAttributes(fields))->summary(),
      "staging[ALL]|osVersion:9|build:(null)|trainName:t|restoreVersion:r|allAvailableForStaging:1|totalExpectedBytes:18446744073709551615");

  // GroupNames alone switches the form. REQUIRED has two entries and prints 2, while a missing
  // group (OPTIONAL) and one of the wrong type ("x") print 0. The number 5 still appears as a
  // name.
  fields.updateAttributes->set("GroupNames", Array{kRequired, kOptional, "x", 5});
  EXPECT_EQ(
      roundTrip(ZVAutoAssetInfoStaging::initWithUpdateAttributes(fields))->summary(),
      "staging[BY-GROUP]|osVersion:9|build:(null)|trainName:t|restoreVersion:r|byGroupAttributes:REQUIRED:2,OPTIONAL:0,x:0,5:0|byGroupExpectedBytes:REQUIRED:100,OPTIONAL:0,x:0,5:0");

  // An empty dictionary counts as present and prints its own summary; only the absent ones print
  // N.
  EXPECT_THAT(
      ZVAutoAssetInfoStaging::initWithAvailableForStaging(Dictionary(), 0)->description(),
      testing::EndsWith("|updateAttributes:N|byGroupAvailableForStaging:N|allAvailableForStaging:" +
                        safeSummary(Dictionary()) + "|byGroupTotalExpectedBytes:N"));
}

TEST(Staging, FullDescriptionIsLabelledByTheMessage) {
  const Dictionary some{{"k", 1}};
  const test::LogCapture log;
  // The part of the message after the colon becomes the label, with hyphens for underscores and
  // REQUEST added. OPTIONAL has no entry, yet gets a line saying NONE.
  ZVAutoAssetInfoStaging::initWithUpdateAttributes(
      {some, Dictionary{{kRequired, some}}, some, some, 9})
      ->fullDescription("ZV-AUTO-STAGE:DOWNLOAD_ALL");
  // With no message the label is STAGING, and with no fields only the total is logged.
  ZVAutoAssetInfoStaging::initWithUpdateAttributes({})->fullDescription(std::nullopt);
  EXPECT_THAT(
      linesOf(log),
      ElementsAre("Auto\n>DOWNLOAD-ALL-REQUEST> updateAttributes:\n" + Value(some).description(),
                  "AutoStager\n>DOWNLOAD-ALL-REQUEST> byGroupAvailableForStaging[REQUIRED]:\n" +
                      safeSummary(some),
                  "AutoStager\n>DOWNLOAD-ALL-REQUEST> byGroupAvailableForStaging[OPTIONAL]:NONE",
                  "AutoStager\n>DOWNLOAD-ALL-REQUEST> allAvailableForStagingAttributes:\n" +
                      safeSummary(some),
                  "AutoStager\n>DOWNLOAD-ALL-REQUEST> byGroupTotalExpectedBytes:\n" +
                      Value(some).description(),
                  "AutoStager\n>DOWNLOAD-ALL-REQUEST> totalExpectedBytes:9",
                  "AutoStager\n>STAGING> totalExpectedBytes:0"));
}

TEST(Staged, PrintsTotalsOrGroups) {
  EXPECT_EQ(roundTrip(ZVAutoAssetInfoStaged::initWithTotalStagedBytes(10, 2))->description(),
            "staged|totalStagedBytes:10|assetsSuccessfullyStaged:2");
  // Groups print in alphabetical order, and the second list follows the keys of the first:
  // OPTIONAL has no count and prints 0, while "x", which has no byte total, is dropped.
  EXPECT_EQ(
      roundTrip(
          ZVAutoAssetInfoStaged::initWithByGroupTotalStagedBytes(
              Dictionary{{kRequired, 7}, {kOptional, 8}}, Dictionary{{kRequired, 1}, {"x", 9}}))
          ->description(),
      "staged[BY-GROUP]|byGroupTotalStagedBytes:OPTIONAL:8,REQUIRED:7|byGroupAssetsSuccessfullyStaged:OPTIONAL:0,REQUIRED:1");
}

TEST(Staged, FullDescriptionSkipsEmptyDictionaries) {
  const Dictionary assets{{kRequired, 1}};
  const test::LogCapture log;
  // "(REPLY)" in the message turns the label's ending into REPLY. The plain totals are logged even
  // at zero, but the empty byte dictionary gets no line.
  ZVAutoAssetInfoStaged::initWithByGroupTotalStagedBytes(Dictionary(), assets)
      ->fullDescription("ZV-AUTO-STAGE(REPLY):DOWNLOAD_GROUPS");
  EXPECT_THAT(
      linesOf(log),
      ElementsAre(
          "AutoStager\n>DOWNLOAD-GROUPS-REPLY> totalStagedBytes:0 | assetsSuccessfullyStaged:0",
          "AutoStager\n>DOWNLOAD-GROUPS-REPLY> byGroupAssetsSuccessfullyStaged:\n" +
              safeSummary(assets)));
}

}  // namespace
}  // namespace orvane
