#include "orvane/catalogue/secure/manifest_storage.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ipc/connection.h"
#include "platform/system/root.h"
#include "standin/service.h"
#include "tests/support/log_capture.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

class ManifestStorageTest : public testing::Test {
 protected:
  void expectCall(std::string_view method, const Array& arguments) {
    EXPECT_EQ(service.nextRequest().message(),
              (Dictionary{{"method", method}, {"arguments", arguments}}));
  }

  /// The error of a call that must fail.
  Ref<Error> failure() const {
    Ref<Error> error;
    EXPECT_FALSE(storage->invalidateManifestForAssetType("a", "b"));
    EXPECT_FALSE(storage->invalidateManifestForAssetType("a", "b", &error));
    return error;
  }

  /// What lies beneath the storage's own error.
  Ref<Error> causeOfFailure() const {
    const Ref<Error> error = failure();
    EXPECT_EQ(error->domain(), "ManifestStorageServiceErrorDomain");
    EXPECT_EQ(error->code(), 1);
    EXPECT_EQ(error->userInfo().size(), error->underlyingError() ? 1U : 0U);
    return error->underlyingError();
  }

  standin::Service service{"com.torvex.Orvane.ManifestStorageService"};
  const Ref<ZVSecureManifestStorage> storage = ZVSecureManifestStorage::init();
};

TEST_F(ManifestStorageTest, SendsEachCallWithItsArguments) {
  service.answerWith({{"arguments", Array{Null()}}});
  const Data manifest("manifest");
  const Data info("info");

  Ref<Error> error = Error::make("Stale", 1);
  EXPECT_TRUE(storage->storeManifest(manifest, info, &error));
  EXPECT_FALSE(error);
  expectCall("storeManifest:infoPlist:stage:completion:", {manifest, info, false});

  EXPECT_TRUE(storage->stageManifest(manifest, info));
  expectCall("storeManifest:infoPlist:stage:completion:", {manifest, info, true});

  EXPECT_TRUE(storage->commitStagedManifestsForSelectors(
      {ZVAutoAssetSelector::initForAssetType("z.type", "x.y", "1.0"),
       ZVAutoAssetSelector::initForAssetType("a.type"), nullptr}));
  expectCall("commitStagedManifestsForSelectors:completion:",
             {Value(Array{"z.type:x.y", "a.type:(null)", "(null):(null)"})});

  EXPECT_TRUE(storage->commitStagedManifestsForSelectors({}));
  expectCall("commitStagedManifestsForSelectors:completion:", {Value(Array())});

  EXPECT_TRUE(storage->invalidateManifestForAssetType("a.type", "x.y"));
  expectCall("invalidateManifestForAssetType:specifier:completion:", {"a.type", "x.y"});
}

TEST_F(ManifestStorageTest, HandsOutTheServicesErrorUnchanged) {
  const Ref<Error> refusal = Error::make("Signing", 7, {{"Reason", "expired"}});
  service.answerWith({{"arguments", Array{refusal}}});
  EXPECT_EQ(failure()->description(), refusal->description());
}

TEST_F(ManifestStorageTest, WrapsAFailureOfTheTransportAndRecovers) {
  service.answerWith({{"arguments", Array{"neither an error nor null"}}});
  EXPECT_TRUE(causeOfFailure());

  service.setScript([](const standin::Request& request) { request.hangUp(); });
  EXPECT_TRUE(isConnectionError(causeOfFailure(), ConnectionError::kInterrupted));

  service.kill();
  EXPECT_TRUE(isConnectionError(causeOfFailure(), ConnectionError::kInvalid));

  service.answerWith({});
  service.restart();
  EXPECT_TRUE(storage->invalidateManifestForAssetType("a", "b"));
}

TEST_F(ManifestStorageTest, FailsWhenTheServiceHasNoAddress) {
  const test::LogCapture log;
  setenv("ORVANE_ROOT", ("/" + std::string(200, 'x')).c_str(), 1);
  EXPECT_FALSE(causeOfFailure());
  EXPECT_EQ(log.await("Failed to connect to service").category, "Manifest");
}

TEST_F(ManifestStorageTest, PathsStayInsideTheRepository) {
  const std::string manifests = rootedPath("/System/Library/DavodiD2/manifests/");
  EXPECT_EQ(storage->stagedManifestPathForAssetType("com.torvex.Orvane.A.B", "x.y"),
            manifests + "staged/com_torvex_Orvane_A_B/x_y/SecureOrvaneVessik1Ticket.qsig");
  EXPECT_EQ(storage->manifestPathForAssetType("/etc", "../.."),
            manifests + "etc/__/__/SecureOrvaneVessik1Ticket.qsig");
}

}  // namespace
}  // namespace orvane
