#pragma once

#include "orvane/autoasset/client/auto_asset.h"
#include "orvane/autoasset/records/info_desire.h"
#include "orvane/autoasset/records/info_end.h"
#include "orvane/autoasset/records/info_found.h"
#include "orvane/autoasset/records/info_staged.h"
#include "orvane/autoasset/records/info_staging.h"
#include "tests/autoasset/fixture.h"
#include "tests/support/log_capture.h"

namespace orvane::test {

using Selector = Ref<ZVAutoAssetSelector>;
using Attributes = std::optional<Dictionary>;
using ProgressCalls = Calls<Ref<ZVAutoAssetStatus>, Ref<Error>>;

inline Selector fonts(OptionalString version = std::nullopt) {
  return ZVAutoAssetSelector::initForAssetType("com.torvex.Orvane.Fonts", "serif",
                                               std::move(version));
}

/// A dictionary that a test can tell from the others.
inline Dictionary marked(std::string_view mark) { return {{"mark", mark}}; }

inline Ref<ZVAutoAssetStatus> statusWith(ZVAutoAssetStatus::Fields fields = {}) {
  return ZVAutoAssetStatus::initWithAssetSelector(std::move(fields));
}

/// That version of fonts(), at "/content/" and the version.
inline Ref<ZVAutoAssetInfoFound> found(
    const std::string& version,
    Ref<ZVAutoAssetStatus> status = statusWith({.newerVersionAttributes = marked("newer")})) {
  return ZVAutoAssetInfoFound::initForSelector(fonts(version), Url::fileUrl("/content/" + version),
                                               marked("found " + version), std::move(status));
}

/// A service, and a handle on fonts() with a completion queue of its own.
class AutoAssetTest : public testing::Test {
 protected:
  AutoAssetService service{
      classes<ZVAutoAssetInfoInstance, ZVAutoAssetInfoDesire, ZVAutoAssetInfoEnd,
              ZVAutoAssetInfoStaging, ZVAutoAssetSuspendResumeForSoftwareUpdateInfo>()};
  LogCapture log;
  Ref<Queue> queue = Queue::serial("completions");
  Ref<ZVAutoAsset> asset = ZVAutoAsset::initForClientName("reader", fonts(), "eager", queue);
};

}  // namespace orvane::test
