/*
 * Exercises YXAsset, an older interface laid over a wrapped catalogue asset. Reads are answered
 * from the wrapped asset or by asking the service, downloads and cancels become messages, and
 * retired operations fail with a fixed error. The tests script the replies, call the shared
 * `asset`, and collect progress reports and completion errors from two inboxes.
 */
#include "orvane/catalogue/firstgen/asset.h"

#include "tests/catalogue/assets/fixture.h"

namespace orvane {
namespace {

using test::kAssetId;
using test::kAssetType;
using test::makeAsset;

// What the progress handler receives. The dictionary maps the asset identifier to the progress, 1
// after success and 0 after failure; it is missing when the download was never started.
struct Report {
  std::optional<Dictionary> progress;
  Ref<Error> error;
};

class FirstGenerationAssetTest : public test::CatalogueTest {
 protected:
  // The operation is the bare method name as it stands in the message. The ASSERT leaves only this
  // helper when the error is null, so the calling test carries on.
  static void expectRetired(const Ref<Error>& error, const std::string& operation) {
    ASSERT_TRUE(error) << operation;
    EXPECT_EQ(error->domain(), "YXError");
    EXPECT_EQ(error->code(), 33);
    EXPECT_EQ(error->localizedDescription(),
              "Deprecated YXAsset API is no longer supported: '" + operation + "'");
  }

  // The three attributes have none, one and two leading underscores, because visibility depends on
  // that prefix. `__RelativePath` also supplies the file name for the server URL.
  const Ref<YXAsset> asset = YXAsset::initWithZVAsset(makeAsset(
      ZVNotPresent, {{"Language", "en"}, {"_DownloadSize", 5}, {"__RelativePath", "a.zip"}}));
  const test::Inbox<Report> reports;
  const test::Inbox<Ref<Error>> errors;
};

TEST(FirstGenerationAsset, DerivesItsState) {
  // The index is the state of the wrapped asset and the entry is the state shown for it: 4 becomes
  // 2, for example, while 0, 1 and 7 become 0.
  const std::int64_t byCatalogueState[] = {0, 0, 1, 1, 2, 1, 1, 0};
  for (int state = 0; state < std::ssize(byCatalogueState); ++state) {
    EXPECT_EQ(YXAsset::initWithZVAsset(makeAsset(state))->state(), byCatalogueState[state])
        << state;
  }
  // Without a wrapped asset, the state comes from the text of an attribute. An unknown text and a
  // missing one both give 0.
  const std::pair<Value, std::int64_t> byAttribute[] = {
      {"Verifying", 2}, {"Unarchiving", 2}, {"Backgrounded", 2}, {"Paused", 3},
      {"Stalled", 4},   {"Queued", 5},      {"Other", 0},        {Value(), 0}};
  for (const auto& [text, state] : byAttribute) {
    EXPECT_EQ(YXAsset::initWithAssetType(kAssetType, {{"__DownloadState", text}})->state(), state);
  }
}

TEST_F(FirstGenerationAssetTest, ShowsTheWrappedAsset) {
  // `__RelativePath` is held back here but is counted among the three full attributes on the next
  // line.
  EXPECT_EQ(asset->attributes(), (Dictionary{{"Language", "en"}, {"_DownloadSize", 5}}));
  EXPECT_EQ(asset->fullAttributes().value().size(), 3U);
  // The two assets differ in state, NotPresent against Installed, and are still equal.
  EXPECT_TRUE(asset->isEqual(YXAsset::initWithZVAsset(makeAsset(ZVInstalled))));
  EXPECT_FALSE(
      asset->isEqual(YXAsset::initWithZVAsset(makeAsset(ZVInstalled, {}, kAssetId, "other"))));

  answerWith({{"BaseUrlKey", "https://host/"}, {"localAssetPath", "/assets/a"}});
  EXPECT_EQ(asset->assetServerUrl(), Url::parse("https://host/a.zip"));
  EXPECT_EQ(sent(), (Dictionary{{"messageAction", 36}, {"AssetType", kAssetType}}));
  // The plain path from the reply becomes a file URL and gains a closing slash, as a directory
  // has.
  EXPECT_EQ(asset->localURL(), Url::parse("file:///assets/a/"));

  answerWith({});
  EXPECT_FALSE(asset->assetServerUrl());
  EXPECT_FALSE(asset->localURL());
  EXPECT_TRUE(log.contains("Could not get attribute 'LocalURL': ZVAsset did have have attribute"));
}

// An asset may wrap nothing. Reads then give nothing or false, equality fails in both directions,
// and a cancel still completes with the retirement error.
TEST_F(FirstGenerationAssetTest, CopesWithoutAWrappedAsset) {
  const auto hollow = YXAsset::initWithZVAsset(nullptr);
  EXPECT_FALSE(hollow->identifier());
  EXPECT_FALSE(hollow->fullAttributes());
  EXPECT_FALSE(hollow->localURL());
  EXPECT_FALSE(hollow->requiredDiskSpaceIsAvailable());
  EXPECT_FALSE(hollow->isEqual(asset));
  EXPECT_FALSE(asset->isEqual(hollow));
  EXPECT_FALSE(hollow->cancelDownloadAndReturnError());
  // A user-initiated download skips the question whether background downloads are allowed. With
  // that request out of the way, the count of 0 below shows that no download request went out
  // either.
  hollow->userInitiatedDownload = true;
  hollow->beginDownloadWithOptions();
  hollow->cancelDownload(errors.callback());
  expectRetired(errors.take(), "cancelDownload");
  EXPECT_EQ(service.requestCount(), 0U);
}

TEST_F(FirstGenerationAssetTest, ADownloadEndsAtTheHandlerThatIsSetByThen) {
  asset->userInitiatedDownload = true;
  asset->beginDownloadWithOptions();
  // The service has not replied yet, so the download stays open while the handler and the wrapped
  // asset are changed below.
  const auto request = service.nextRequest();
  EXPECT_EQ(test::unpacked(request.message()["downloadOptions"])["discretionary"], false);
  asset->setProgressHandler(reports.callback());
  // The report must still name the identifier that the asset had when the download began, not "b".
  // The handler, in contrast, is looked up at the end, as it was set only after the start.
  asset->zvAsset = makeAsset(ZVNotPresent, {{"__RelativePath", "b.zip"}}, "b");
  request.reply({});
  const Report success = reports.take();
  EXPECT_EQ(success.progress, (Dictionary{{kAssetId, 1}}));
  EXPECT_FALSE(success.error);

  // The second download starts with the new wrapped asset, so its report is keyed by "b". Result
  // 12 arrives as code 10 in the older numbering.
  answerWith({{"Result", 12}});
  asset->beginDownloadWithOptions();
  const Report failure = reports.take();
  EXPECT_EQ(failure.progress, (Dictionary{{"b", 0}}));
  ASSERT_TRUE(failure.error);
  EXPECT_EQ(failure.error->domain(), "YXError");
  EXPECT_EQ(failure.error->code(), 10);
}

TEST_F(FirstGenerationAssetTest, ABannedBackgroundDownloadIsNotStarted) {
  // The asset is not user-initiated, so the client first asks whether the download is allowed. The
  // refusal ends it there, and that question is the one request counted.
  answerWith({{"allowNonUserInitiated", false}});
  asset->setProgressHandler(reports.callback());
  asset->beginDownloadWithOptions();
  const Report report = reports.take();
  EXPECT_FALSE(report.progress);
  EXPECT_TRUE(report.error);
  EXPECT_TRUE(log.contains("[YXError:23] background asset downloads not allowed at this time"));
  EXPECT_EQ(service.requestCount(), 1U);

  // Without a handler the refusal shows only in the log. As there is no inbox to wait on, the
  // callback queue has to be drained before the log is read.
  asset->setProgressHandler(nullptr);
  asset->beginDownloadWithOptions();
  drainCallbacks();
  EXPECT_TRUE(log.contains("unless the download is user-initiated"));
}

// The cancel is really sent, but its outcome goes to the log alone. The caller gets the retirement
// error whether the service agrees or refuses.
TEST_F(FirstGenerationAssetTest, ACancelThatWorksStillReportsItsRetirement) {
  answerWith({});
  asset->cancelDownload(errors.callback());
  expectRetired(errors.take(), "cancelDownload");
  EXPECT_EQ(sent(), test::assetRequest(6));
  EXPECT_TRUE(log.contains("Successful cancel v1 download: 0 ZVCancelSucceeded"));

  answerWith({{"Result", 5}});
  Ref<Error> error;
  EXPECT_FALSE(asset->cancelDownloadAndReturnError(&error));
  expectRetired(error, "cancelDownloadAndReturnError");
  EXPECT_TRUE(log.contains("[WARNING] Could not cancel v1 download: 5 ZVCancelNotEntitled"));
}

TEST_F(FirstGenerationAssetTest, RetiredOperationsFailAndSendNothing) {
  // Each retired operation has a form with a completion and a form that waits. The waiting form
  // reports itself under the same name with "AndReturnError" added.
  const struct {
    std::string name;
    void (YXAsset::*inBackground)(YXAsset::Completion) const;
    bool (YXAsset::*waiting)(Ref<Error>*) const;
  } operations[] = {
      {"pauseDownload", &YXAsset::pauseDownload, &YXAsset::pauseDownloadAndReturnError},
      {"resumeDownload", &YXAsset::resumeDownload, &YXAsset::resumeDownloadAndReturnError},
      {"purge", &YXAsset::purge, &YXAsset::purgeAndReturnError},
  };
  Ref<Error> error;
  // The first call passes no completion, which must do no harm and must leave nothing in the inbox
  // for the second call to pick up.
  for (const auto& [name, inBackground, waiting] : operations) {
    (*asset.*inBackground)(nullptr);
    (*asset.*inBackground)(errors.callback());
    expectRetired(errors.take(), name);
    EXPECT_FALSE((*asset.*waiting)(&error));
    expectRetired(error, name + "AndReturnError");
  }

  asset->adjustDownloadOptions({}, errors.callback());
  expectRetired(errors.take(), "adjustDownloadOptions");
  EXPECT_FALSE(asset->requiredDiskSpaceIsAvailableForDownloadOptions({}, nullptr, &error));
  expectRetired(error, "requiredDiskSpaceIsAvailableForDownloadOptions");
  // Nothing was scripted and nothing was sent: these operations fail within the client.
  EXPECT_EQ(service.requestCount(), 0U);
}

}  // namespace
}  // namespace orvane
