#pragma once

#include <functional>
#include <string_view>

#include "standin/auto_asset_script.h"
#include "standin/catalogue_script.h"
#include "standin/control_script.h"
#include "standin/push_script.h"
#include "standin/service.h"
#include "standin/set_script.h"

namespace orvane::standin {

/// Runs every script over one fixture, under the daemon's service names, for as long as it exists.
/// No request is recorded, so it may serve for long. Safe on any thread.
class FixtureServices {
 public:
  static constexpr const char* kAutoAssetServiceName = "com.torvex.orvane.autoasset";

  /// Sees each request first, on the thread that serves its client. It may pass the request to
  /// `script`, or inject a fault in its place.
  using Wrapper = std::function<void(std::string_view serviceName, const Request& request,
                                     const Service::Script& script)>;

  explicit FixtureServices(const Fixture& fixture = greetings(), const Wrapper& wrapper = nullptr);

  /// @name For killing and restarting
  /// The scripts keep their state.
  /// @{
  Service& catalogueService() { return catalogueService_; }
  Service& autoAssetService() { return autoAssetService_; }
  Service& pushService() { return pushService_; }
  /// @}

 private:
  /// One service takes the requests about single assets, sets and control.
  void serveAutoAssets(const Request& request);

  CatalogueScript catalogue_;
  AutoAssetScript assets_;
  SetScript sets_;
  ControlScript control_;
  PushScript push_;

  // Last, so that they stop before the scripts go.
  Service catalogueService_;
  Service autoAssetService_;
  Service pushService_;
};

}  // namespace orvane::standin
