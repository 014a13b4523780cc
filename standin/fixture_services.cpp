/*
 * Connects the scripts to the services that clients reach, passing each request through the
 * wrapper if there is one. Requests about assets, sets and control arrive at one service, where
 * the name's prefix selects the script. Their answers are all counted by the control script, so
 * its statistics cover the three kinds alike.
 */
#include "standin/fixture_services.h"

#include <utility>

#include "orvane/autoasset/client/suspension.h"
#include "orvane/autoasset/records/info_control.h"
#include "orvane/autoasset/records/info_desire.h"
#include "orvane/autoasset/records/info_end.h"
#include "orvane/autoasset/records/info_instance.h"
#include "orvane/autoasset/records/info_staging.h"
#include "orvane/autoasset/sets/info_control.h"
#include "orvane/autoasset/sets/info_desire.h"
#include "orvane/autoasset/sets/info_end.h"
#include "orvane/autoasset/sets/info_instance.h"

namespace orvane::standin {
namespace {

Service serve(const char* name, const FixtureServices::Wrapper& wrapper, Service::Script script) {
  if (wrapper) {
    // The closure outlives this call, so it owns copies of the wrapper and the script. `name`
    // stays a bare pointer and must live as long as the service, as the constants passed below do.
    script = [name, wrapper, inner = std::move(script)](const Request& request) {
      wrapper(name, request, inner);
    };
  }
  return Service(name, std::move(script), /*recordsRequests=*/false);
}

}  // namespace

// std::ref makes a service call the member itself, not a copy, so the state stays here when a
// service restarts.
FixtureServices::FixtureServices(const Fixture& fixture, const Wrapper& wrapper)
    : catalogue_(fixture),
      assets_(fixture),
      sets_(fixture),
      control_(assets_, sets_),
      catalogueService_(serve(CatalogueScript::kServiceName, wrapper, std::ref(catalogue_))),
      autoAssetService_(serve(kAutoAssetServiceName, wrapper,
                              [this](const Request& request) { serveAutoAssets(request); })),
      pushService_(serve(PushScript::kServiceName, wrapper, std::ref(push_))) {}

void FixtureServices::serveAutoAssets(const Request& request) {
  // Every record that a request of any client may carry, whether a script serves it or not.
  const BrindleExchange exchange(
      request, classes<ZVAutoAssetInfoInstance, ZVAutoAssetInfoDesire, ZVAutoAssetInfoEnd,
                       ZVAutoAssetInfoStaging, ZVAutoAssetSuspendResumeForSoftwareUpdateInfo,
                       ZVAutoAssetInfoControl, ZVAutoAssetSetInfoInstance, ZVAutoAssetSetInfoDesire,
                       ZVAutoAssetSetInfoEnd, ZVAutoAssetSetInfoControl>());
  const std::string& name = exchange.name();
  // The colon keeps the prefixes apart: "ZV-AUTO-SET:" does not start with "ZV-AUTO:". Any other
  // name goes to the control script, which refuses those it does not know.
  const Answer answer = name.starts_with("ZV-AUTO:")       ? assets_.answer(exchange)
                        : name.starts_with("ZV-AUTO-SET:") ? sets_.answer(exchange)
                                                           : control_.answer(exchange);
  // Counted before the reply, so a client that has its reply finds the request in later
  // statistics. A request for statistics is not in its own answer.
  control_.count(name, answer);
  exchange.reply(answer.payload, answer.error);
}

}  // namespace orvane::standin
