/*
 * Drives the requests of the two control clients, one for single assets and one for sets, from
 * tables of cases. A case says how to make the call, which message must go out, what the service
 * replies and which result and log line follow. expectRequests() runs it once with a good reply
 * and then through the failures common to these requests. Further tests break the connection setup
 * and let threads race for the first connection. The fixture's fake service decodes the requests
 * and keeps them for the checks.
 */
#include "orvane/autoasset/control/control.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <latch>
#include <set>
#include <thread>
#include <vector>

#include "orvane/autoasset/control/set_control.h"
#include "orvane/autoasset/records/info_instance.h"
#include "orvane/autoasset/sets/info_control.h"
#include "orvane/autoasset/sets/info_instance.h"
#include "platform/system/process.h"
#include "tests/autoasset/fixture.h"
#include "tests/support/log_capture.h"

namespace orvane {
namespace {

using Control = ZVAutoAssetControl;
using SetControl = ZVAutoAssetSetControl;
using Names = std::vector<std::string>;
using Out = Ref<Error>*;

/// Records have identity, so they are compared by their archives.
Value archived(const Value& value) { return archive(value); }

// A list with one blank record, enough to show that the element type is admitted in a reply and
// handed back.
template <class T>
Value listOfOne() {
  return Array{std::make_shared<T>()};
}

/// One request: how it is made, what it must send, and how it ends.
struct Case {
  // Follows the client's prefix in the message name: ZV-AUTO-CONTROL: and KNOWN_ASSET_SUMMARY make
  // ZV-AUTO-CONTROL:KNOWN_ASSET_SUMMARY.
  std::string word;
  /// Returns the result, or none for an operation that has only its error.
  std::function<Value(Out)> perform;
  // The whole expected message, compared by archive, so an extra or missing key fails the case.
  Dictionary sent;
  // The end of the name in the log, after _success or _failed; several operations share one, such
  // as ControlSummary.
  std::string handler;
  // Also gives the key under which the reply is sent, and the error text and code for a reply
  // without that record.
  test::FailureTexts texts;
  Value replied = {};
  /// What `perform` returns, where that is not what was replied.
  Value result = {};
  // Stays empty for calls that return an optional value or just an error; the simulated reclaim
  // calls return a number and so give 0.
  Value resultOnFailure = {};
};

/// What tells the two clients apart.
struct Client {
  std::string prefix;
  std::string tag;
  std::string category;
  Uuid identifier;
};

// Builds the message that a single-asset request should send. The control key is present even
// without fields, holding null. The instance names this process, so the cases must be built in the
// process that runs them.
Dictionary about(const Ref<ZVAutoAssetSelector>& selector,
                 const std::optional<ZVAutoAssetInfoControl::Fields>& control = std::nullopt) {
  return {
      {"instance",
       ZVAutoAssetInfoInstance::initForClientName({"auto-control-client", processName(), getpid(),
                                                   selector, Control::frameworkInstanceUUID()})},
      {"control", control ? ZVAutoAssetInfoControl::initClearingAfter(*control) : nullptr},
  };
}

// The counterpart of about() for sets: the word goes out in the place of a set identifier, and a
// null control is sent as null.
Dictionary aboutSets(const char* word, const Ref<ZVAutoAssetSetInfoControl>& control,
                     const OptionalString& atomicInstance = std::nullopt) {
  return {
      {"setInstance", ZVAutoAssetSetInfoInstance::initUsingClientDomain({
                          .clientDomainName = "com.torvex.Orvane.AutoSetControl",
                          .autoAssetSetClientName = "auto-set-control-client",
                          .clientProcessName = processName(),
                          .clientProcessID = getpid(),
                          .assetSetIdentifier = word,
                          .atomicInstance = atomicInstance,
                          .frameworkInstanceUUID = SetControl::frameworkInstanceUUID(),
                      })},
      {"setControl", control},
  };
}

// Wraps an operation that returns its error so that it looks like one with an out-parameter. The
// empty value it returns matches both the empty reply and the empty failure result of such a case.
std::function<Value(Out)> command(std::function<Ref<Error>()> perform) {
  return [perform = std::move(perform)](Out error) {
    setOut(error, perform());
    return Value();
  };
}

std::vector<Case> controlCases() {
  // A null selector given to unlock or purge goes out as this pair, while abandon and the
  // simulated set job send null itself. The summaries, which take no selector, use the pair too.
  const auto all = ZVAutoAssetSelector::initForAssetType("ZVAutoAssetControl-all-asset-types",
                                                         "ZVAutoAssetControl-all-asset-specifiers");
  const auto one = ZVAutoAssetSelector::initForAssetType("type", "specifier");
  const Names types{"type"};
  // Shared by the cases that clear afterwards and limit to types. The active-job case passes an
  // empty list instead, which must be sent as an empty list and not left out.
  const Dictionary limited = about(all, {{.clearingAfter = true, .limitedToAssetTypes = types}});
  const Value jobs = listOfOne<ZVAutoAssetSummary>();
  // The simulated calls return the amount in this record, 4096, and not the record, so their cases
  // name a separate result.
  const Value reclaimed = ZVAutoAssetInfoControl::initWithVolumeToReclaim("/", 0, 4096);
  const char* noResults = "no control results information provided by server";
  return {
      {"CONTROL_STATISTICS",
       [](Out error) { return Control::controlStatistics(true, error); },
       about(all, {{.clearingAfter = true}}),
       "ControlStatistics",
       {"controlStatistics", "controlStatistics", "no control-statistics provided by server", 6110},
       ZVAutoAssetControlStatistics::initWithInitialValue(7)},
      {"AVAILABLE_FOR_STAGING_ASSET_SUMMARY",
       Control::availableForStagingAssetSummary,
       about(all),
       "ControlSummary",
       {"availableForStagingAssetSummary", "jobSummary", "no auto-stage-status provided by server",
        6110},
       jobs},
      {"KNOWN_ASSET_SUMMARY",
       [](Out error) { return Control::knownAssetSummary(true, error); },
       about(all, {{.clearingAfter = true}}),
       "ControlSummary",
       {"knownAssetSummary", "jobSummary", "no known-asset-summary provided by server", 6110},
       Array()},
      {"LOCKED_ASSET_SUMMARY",
       [=](Out error) { return Control::lockedAssetSummary(true, types, error); },
       limited,
       "ControlLockSummary",
       {"lockedAssetSummary", "lockSummary", "no locked-asset-summary provided by server", 6110},
       listOfOne<ZVAutoAssetLockTracker>()},
      {"STAGED_ASSET_SUMMARY",
       [=](Out error) { return Control::stagedAssetSummary(true, types, error); },
       limited,
       "ControlSummary",
       {"stagedAssetSummary", "jobSummary", "no staged-asset-summary provided by server", 6110},
       jobs},
      {"ACTIVE_JOB_SUMMARY",
       [](Out error) { return Control::activeJobSummary(false, Names(), error); },
       about(all, {{.limitedToAssetTypes = Names()}}),
       "ControlSummary",
       {"activeJobSummary", "jobSummary", "no active-job-summary provided by server", 6110},
       jobs},
      {"SCHEDULED_JOB_SUMMARY",
       [=](Out error) { return Control::scheduledJobSummary(true, types, error); },
       limited,
       "ControlSummary",
       {"scheduledJobSummary", "jobSummary", "no scheduled-job-summary provided by server", 6110},
       jobs},
      {"FORCE_GLOBAL_UNLOCK",
       command([] { return Control::forceGlobalUnlock(nullptr); }),
       about(all),
       "Control",
       {"forceGlobalUnlock"}},
      {"FORCE_GLOBAL_FORGET",
       command([=] { return Control::forceGlobalForget(one); }),
       about(one),
       "Control",
       {"forceGlobalForget"}},
      {"FORCE_GLOBAL_PURGE",
       command([] { return Control::forceGlobalPurge(nullptr, true); }),
       about(all, {{.forceUnlock = true}}),
       "Control",
       {"forceGlobalPurge"}},
      {"FORCE_GLOBAL_ABANDON",
       command([] { return Control::forceGlobalAbandon(nullptr); }),
       about(nullptr),
       "Control",
       {"forceGlobalAbandon"}},
      {"SIM_PURGEWELL_DETERMINE_RECLAIMABLE",
       [](Out error) {
         return Control::simulatePurgewellDetermineReclaimableSpace("/data", 3, error);
       },
       about(all, {{.volumeToReclaim = "/data", .purgewellUrgency = 3}}),
       "SimulatePurgewellOperation",
       {"simulatePurgewellDetermineReclaimableSpace", "control", noResults, 6111},
       reclaimed,
       4096,
       0},
      {"SIM_PURGEWELL_RECLAIM_SPACE",
       [](Out error) { return Control::simulatePurgewellReclaimSpace("", -1, 99, error); },
       about(all, {{.volumeToReclaim = "", .purgewellUrgency = -1, .targetingPurgeAmount = 99}}),
       "SimulatePurgewellOperation",
       {"simulatePurgewellReclaimSpace", "control", noResults, 6111},
       reclaimed,
       4096,
       0},
      {"SIM_SET_JOB_OPERATION",
       command([] {
         return Control::simulateSetJobOperation(ZVAutoAssetSimulateObserverUp,
                                                 ZVAutoAssetSimulateEnd{77}, nullptr);
       }),
       about(nullptr, {{.simulateOperation = ZVAutoAssetSimulateObserverUp,
                        .simulateEnd = ZVAutoAssetSimulateEnd{77}}}),
       "Control",
       {"simulateSetJobOperation"}},
  };
}

std::vector<Case> setControlCases() {
  // The arguments are the clearing flag, the client domains and the set identifiers, in that
  // order.
  const auto control = ZVAutoAssetSetInfoControl::initClearingAfter;
  const auto none = std::nullopt;
  const Names sets{"set"};
  const Names domains{"domain"};
  // Passing set identifiers selects LIMITED_INSTANCES, even when the list is empty, as in the
  // staged case. Limiting by domain alone, or by nothing, keeps ALL_INSTANCES.
  const Dictionary limited = aboutSets("LIMITED_INSTANCES", control(true, none, sets));
  const Value jobs = listOfOne<ZVAutoAssetSetSummary>();
  // Two cases share these texts: the first limits the overview by domain and gets a record, the
  // second limits it by set and must accept an empty list.
  const test::FailureTexts overview{"assetSetsOverview", "setOverview",
                                    "no asset-sets-overview provided by server", 6110};
  return {
      {"KNOWN_ASSET_SET_SUMMARY",
       [](Out error) { return SetControl::knownAssetSetSummary(true, error); },
       aboutSets("ALL_INSTANCES", control(true, none, none)),
       "ControlSummary",
       {"knownAssetSummary", "setJobSummary", "no known-asset-summary provided by server", 6110},
       jobs},
      {"LOCKED_ASSET_SET_SUMMARY",
       [=](Out error) { return SetControl::lockedAssetSetSummary(true, sets, error); },
       limited,
       "ControlLockSummary",
       {"lockedAssetSetSummary", "setLockSummary", "no locked-asset-summary provided by server",
        6110},
       listOfOne<ZVAutoAssetSetLockTracker>()},
      {"STAGED_ASSET_SET_SUMMARY",
       [](Out error) { return SetControl::stagedAssetSetSummary(false, Names(), error); },
       aboutSets("LIMITED_INSTANCES", control(false, none, Names())),
       "ControlSummary",
       {"stagedAssetSetSummary", "setJobSummary", "no staged-asset-set-summary provided by server",
        6110},
       jobs},
      {"ACTIVE_SET_JOB_SUMMARY",
       [=](Out error) { return SetControl::activeSetJobSummary(true, sets, error); },
       limited,
       "ControlSummary",
       {"activeSetJobSummary", "setJobSummary", "no active-set-job-summary provided by server",
        6110},
       jobs},
      {"SCHEDULED_SET_JOB_SUMMARY",
       [=](Out error) { return SetControl::scheduledSetJobSummary(true, sets, error); },
       limited,
       "ControlSummary",
       {"scheduledSetJobSummary", "setJobSummary", "no scheduled-job-summary provided by server",
        6110},
       jobs},
      {"ASSET_SETS_OVERVIEW",
       [=](Out error) { return SetControl::assetSetsOverview(domains, none, error); },
       aboutSets("ALL_INSTANCES", control(false, domains, none)), "ControlOverview", overview,
       listOfOne<ZVAutoAssetSetOverview>()},
      {"ASSET_SETS_OVERVIEW",
       [=](Out error) { return SetControl::assetSetsOverview(none, sets, error); },
       aboutSets("LIMITED_INSTANCES", control(false, none, sets)), "ControlOverview", overview,
       Array()},
      {"SET_INSTANCE_INFO",
       [](Out error) { return SetControl::assetSetDescriptorInfo("atomic", error); },
       aboutSets("ALL_INSTANCES", nullptr, "atomic"),
       "ControlInstanceInfo",
       {"autoAssetInstanceInfo", "setInstanceInfo",
        "no asset-sets atomic instance information provided by server", 6110},
       std::make_shared<ZVAutoAssetSetInstanceDescriptor>()},
  };
}

class ControlTest : public testing::Test {
 protected:
  // Runs the case against a good reply, then checks in turn the result, the error, the message
  // sent and the log line.
  void expectSuccess(const Client& client, const Case& each) {
    service.replyWith({{each.texts.recordKey, each.replied}});
    // Starts with an old error, so that the check for null proves that success clears it.
    Ref<Error> error = Error::make("earlier", 1);
    // Where the case names no result, the reply itself must come back.
    EXPECT_EQ(archived(each.perform(&error)),
              archived(each.result.isPresent() ? each.result : each.replied));
    EXPECT_EQ(error, nullptr);

    const BrindleConnectMessage sent = service.next().message();
    EXPECT_EQ(sent.messageName, client.prefix + each.word);
    EXPECT_EQ(sent.clientID, client.identifier.text());
    EXPECT_TRUE(archived(sent.message) == archived(each.sent))
        << formatText("%@ is not %@", sent.message, each.sent);
    // For the first single-asset case this reads ZV-auto-control{_successControlStatistics} |
    // controlStatistics | SUCCESS.
    const std::string record =
        formatText("%@{_success%@} | %@ | SUCCESS", client.tag, each.handler, each.texts.operation);
    EXPECT_EQ(log.await(record).category, client.category);
  }

  void expectRequests(const Client& client, const std::vector<Case>& cases) {
    for (const Case& each : cases) {
      SCOPED_TRACE(each.word);
      expectSuccess(client, each);
      // The lambda repeats the call for the shared helper, checks the failure result itself and
      // returns the error for the helper to judge.
      test::expectCommonFailures(service, each.texts, [&] {
        Ref<Error> error;
        EXPECT_EQ(each.perform(&error), each.resultOnFailure);
        return error;
      });
      EXPECT_TRUE(log.contains(formatText(
          "%@{_failed%@} | failure reported by server | error:", client.tag, each.handler)));
    }
  }

  test::AutoAssetService service{classes<ZVAutoAssetInfoInstance, ZVAutoAssetInfoControl,
                                         ZVAutoAssetSetInfoInstance, ZVAutoAssetSetInfoControl>()};
  test::LogCapture log;
};

TEST_F(ControlTest, MakesEveryRequestAboutSingleAssets) {
  expectRequests({"ZV-AUTO-CONTROL:", "ZV-auto-control", "Auto", Control::frameworkInstanceUUID()},
                 controlCases());
}

TEST_F(ControlTest, MakesEveryRequestAboutSets) {
  expectRequests({"ZV-AUTO-SET-CONTROL:", "ZV-auto-set-control", "AutoSet",
                  SetControl::frameworkInstanceUUID()},
                 setControlCases());
}

TEST_F(ControlTest, ARequestThatCannotBeSentIsNoSuccess) {
  // From here no client can connect, so the calls must fail with the connection error and not with
  // that of a missing result.
  test::breakConnectionSetup();
  for (const auto& cases : {controlCases(), setControlCases()}) {
    for (const Case& each : cases) {
      Ref<Error> error;
      EXPECT_EQ(each.perform(&error), each.resultOnFailure) << each.word;
      EXPECT_TRUE(test::isAutoAssetError(
          error, 6104, "connectToServerFrameworkCompletion",
          "unable to create shared BrindleConnectClient for the client process"));
    }
  }
  // The log names the handler of the operation that failed; one plain command and one set overview
  // stand for the two clients.
  EXPECT_TRUE(log.contains("{_failedControl} | unable to connect to the auto-asset VYX service"));
  EXPECT_TRUE(log.contains(
      "{_failedControlOverview} | unable to connect to the auto-asset-set VYX service"));

  // Asking for the connection directly gives the same error as a command. It is compared right
  // after the call, so the completion must have run by then.
  Ref<Error> reported;
  Control::init()->connectToServerFrameworkCompletion(
      [&](Ref<Error> error) { reported = std::move(error); });
  EXPECT_EQ(reported, Control::forceGlobalUnlock(nullptr));
}

TEST_F(ControlTest, FirstCallsFromManyThreadsShareOneConnectionForEachClass) {
  // The service gives each connection a thread.
  const test::Inbox<std::thread::id> servers;
  // The lambda holds a copy of the inbox that shares its contents with the original, which is how
  // the loop below can read what is put here.
  service.serve([servers](const standin::BrindleExchange& exchange) {
    servers.put(std::this_thread::get_id());
    exchange.reply({{"jobSummary", Array()}, {"setOverview", Array()}});
  });
  constexpr int kThreads = 8;
  // Holds the threads until all eight have started, so that their first calls compete to make the
  // connection.
  std::latch start(kThreads);
  std::vector<std::jthread> threads;
  for (int i = 0; i < kThreads; ++i) {
    // isSet is captured by value, since i changes: even threads use the set client and odd ones
    // the other, four calls for each.
    threads.emplace_back([&start, isSet = i % 2 == 0] {
      start.arrive_and_wait();
      EXPECT_EQ(isSet ? SetControl::assetSetsOverview() : Control::knownAssetSummary(false),
                Array());
    });
  }
  // Destroying the jthreads joins them, so the server thread of each call is in the inbox before
  // it is emptied.
  threads.clear();

  std::set<std::thread::id> connections;
  while (!servers.empty()) {
    connections.insert(servers.take());
  }
  // Eight calls reduce to two server threads, one connection for each client class.
  EXPECT_EQ(connections.size(), 2U);
  EXPECT_NE(Control::frameworkInstanceUUID(), SetControl::frameworkInstanceUUID());
}

}  // namespace
}  // namespace orvane
