/*
 * Runs the operations of an asset set handle from one table, asynchronously and through their
 * synchronous twins. families() lists for each operation the request name, the expected error and
 * log texts, and its call forms; wire() reduces a captured request to a short string that is
 * compared with the table. One test goes through all the forms, while the failure tests use
 * forEachOperation, which takes just the first form of each family. A new overload therefore needs
 * a row in the table, with the text that wire() gives for its request.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/system/process.h"
#include "tests/autoasset/sets/set_fixture.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

using Handle = const ZVAutoAssetSet&;

/// Takes the error, which is the last argument of every completion.
struct Done {
  // Completions take either one or two values ahead of the error, hence the two overloads. The
  // values are ignored here, because these tests judge a call by its error. put is called from
  // const members, as operations take their completion by const reference.
  void operator()(const auto& /*result*/, const Ref<Error>& error) const { inbox.put(error); }
  void operator()(const auto& /*first*/, const auto& /*second*/, const Ref<Error>& error) const {
    inbox.put(error);
  }

  test::Inbox<Ref<Error>> inbox;
};

/// One form of an operation, with its synchronous twin.
struct Form {
  /// What is sent, in the words of `wire`.
  std::string sent;
  // start passes its error to Done, whereas run returns it directly; null means success in both.
  std::function<void(Handle, const Done&)> start;
  std::function<Ref<Error>(Handle)> run;
};

/// An operation: how its errors name it, and its forms.
struct Family {
  // The kind tells what a locker does with the operation and how a connection failure is worded.
  // Operations of kNormalOnly are refused by a locker, kBothModes marks those left out of that
  // expectation, and kOfClass marks static functions that ignore the handle they are given.
  enum Kind { kNormalOnly, kBothModes, kOfClass };

  // Follows the prefix ZV-AUTO-SET: in the name of the request.
  std::string request;
  std::string errorOperation;
  // Both log texts are fragments: the tests put ZV-auto-set in front and | SUCCESS or | error:
  // behind.
  std::string success;
  std::string failure;
  std::vector<Form> forms;
  // True if a reply without a setFound record counts as a failure. It selects both the reply for
  // the success test and the record that the failure test expects to be demanded.
  bool needsFound = false;
  Kind kind = kNormalOnly;
};

/// The client's name, and all else in a request that is not the same in every one.
std::string wire(const standin::BrindleExchange& exchange) {
  const auto instance = exchange.payload<ZVAutoAssetSetInfoInstance>("setInstance");
  std::string text = formatText("%@", instance->autoAssetSetClientName());
  // Arguments are evaluated even when isThere is false, so values reached through a dereference
  // sit inside an if of their own. An absent part adds nothing at all, which lets a row such as
  // "client instance:i reason:r" also prove that no entry, policy or wait was sent.
  const auto add = [&](bool isThere, const char* label, const auto& value) {
    text += isThere ? formatText(" %s%@", label, value) : "";
  };
  add(instance->atomicInstance().has_value(), "instance:", instance->atomicInstance());
  if (const auto& entries = instance->autoAssetEntries()) {
    // The specifier of the first entry is enough to tell where the list came from: own for the
    // handle's entries or the mapped selector, given for those passed as an argument.
    add(true, "entry:", entries->at(0)->assetSelector->assetSpecifier());
  }
  if (const auto& targets = instance->entriesWhenTargeting()) {
    add(true, "target:", targets->at(0)->autoAssetEntries->at(0)->assetSelector->assetSpecifier());
  }
  // Not every request has this payload: currentSetStatus sends none, and its whole text is just
  // the client's name.
  if (const auto desire = exchange.payload<ZVAutoAssetSetInfoDesire>("setDesire")) {
    add(true, "reason:", desire->desireReason());
    add(desire->clientAssetSetPolicy() != nullptr, "policy", "");
    add(desire->awaitDownloadingOfDiscovered(), "await", "");
    // -101 marks a wait that does not apply. Other values are printed as they are, so 0, -2 and -3
    // all show up in the table.
    add(desire->checkWaitTimeoutSecs() != -101, "check:", Value(desire->checkWaitTimeoutSecs()));
    add(desire->lockWaitTimeoutSecs() != -101, "lock:", Value(desire->lockWaitTimeoutSecs()));
    add(desire->downloadProgressDesired(), "progress", "");
  }
  if (const auto end = exchange.payload<ZVAutoAssetSetInfoEnd>("setEnd")) {
    add(true, "end:", formatText("%@*%ld", end->endLockReason(), end->endLockCount()));
  }
  // Separate from the progress flag above: check and lock requests carry a proxy even when no
  // progress callback was given.
  add(exchange.hasProxy(), "proxy", "");
  return text;
}

class SetRequestsTest : public test::SetHandleTest {
 protected:
  /// Turns a twin that has an out-argument for its error into one that returns it.
  template <class Twin>
  static auto errorOf(Twin twin) {
    // Error starts out non-null, so a twin that succeeds must reset it. The comparison demands
    // exactly one of result and error: on success, true equals true; if the old error were left in
    // place, true would meet false and fail.
    return [twin](Handle set) {
      Ref<Error> error = Error::make("stale", 1);
      const bool hasResult = static_cast<bool>(twin(set, &error));
      EXPECT_EQ(hasResult, error == nullptr);
      return error;
    };
  }

  static std::vector<Family> families();

  /// Has `check` judge each operation through both forms, as functions that return the error.
  static void forEachOperation(
      Handle set,
      const std::function<void(const Family&, const std::function<Ref<Error>()>&)>& check) {
    // Calls check twice per family, first with the asynchronous form and then with its twin. Each
    // function may be performed repeatedly within one check, and a fresh Done is made for every
    // asynchronous run.
    for (const Family& family : families()) {
      SCOPED_TRACE(family.request);
      check(family, [&] { return finish(family.forms[0], set); });
      check(family, [&] { return family.forms[0].run(set); });
    }
  }

  // Blocks until the completion has delivered, which makes an asynchronous form look like a
  // synchronous one. An operation that never calls back would leave the test waiting here.
  static Ref<Error> finish(const Form& form, Handle set) {
    const Done done;
    form.start(set, done);
    return done.inbox.take();
  }
};

// clang-format off
std::vector<Family> SetRequestsTest::families() {
  // The lambdas below capture nothing. They can name these values only because they are static,
  // which also keeps the values alive after this function has returned the table.
  static const auto policy = ZVAutoAssetSetPolicy::init();
  static const auto entries = entriesFor("given");
  static const auto selector = ZVAutoAssetSelector::initForAssetType("type", "own");
  static const std::vector targets{ZVAutoAssetSetTarget::initForMinTargetOSVersion("1", "2", entries)};
  // Does nothing when called; passing it is what turns on the progress flag in the request.
  static const Set::ProgressCallback progress = [](auto...) {};
  using D = const Done&;
  using E = Ref<Error>*;
  // Rows are filled by position: request, error operation, success log, failure log, forms, then
  // needsFound and kind where they differ from the defaults. A form's text follows the order in
  // which wire() appends. For example, checkAtomic("r", "i", true, 0, d) gives instance:i, the
  // handle's own entry, reason:r, await, check:0 and proxy. Lock forms have await without an
  // argument for it, and an instance passed as {} leaves out the instance part.
  return {
    {"ALTER_ENTRIES_REPRESENTING_ATOMIC", "auto-set(alterEntriesRepresentingAtomic)",
     "{_successOperation:alterEntriesRepresentingAtomic} | assetSetIdentifier:set",
     "{_failedOperation:alterEntriesRepresentingAtomic} | failure reported by server",
     {{"client entry:given reason:r",
       [](Handle s, D d) { s.alterEntriesRepresentingAtomic("r", entries, d); },
       [](Handle s) { return s.alterEntriesRepresentingAtomicSync("r", entries); }},
      {"client entry:given reason:r policy",
       [](Handle s, D d) { s.alterEntriesRepresentingAtomic("r", entries, policy, d); },
       [](Handle s) { return s.alterEntriesRepresentingAtomicSync("r", entries, policy); }}}},
    {"NEED_FOR_ATOMIC", "auto-set(needForAtomic)",
     "{_successOperation:needForAtomic} | assetSetIdentifier:set",
     "{_failedOperation:needForAtomic} | failure reported by server",
     {{"client entry:own reason:r",
       [](Handle s, D d) { s.needForAtomic("r", d); },
       [](Handle s) { return s.needForAtomicSync("r"); }},
      {"client entry:own reason:r policy",
       [](Handle s, D d) { s.needForAtomic("r", policy, d); },
       [](Handle s) { return s.needForAtomicSync("r", policy); }}}},
    {"CHECK_ATOMIC", "auto-set(checkAtomic) | assetSetIdentifier:set",
     "{_successCheckAtomic:checkAtomic} | assetSetIdentifier:set",
     "{_failedCheckAtomic:checkAtomic} | failure reported by server | assetSetIdentifier:set",
     {{"client instance:i entry:own reason:r check:7 proxy",
       [](Handle s, D d) { s.checkAtomic("r", "i", 7, d); },
       errorOf([](Handle s, E e) { return s.checkAtomicSync("r", "i", 7, nullptr, e); })},
      {"client instance:i entry:own reason:r await check:0 proxy",
       [](Handle s, D d) { s.checkAtomic("r", "i", true, 0, d); },
       errorOf([](Handle s, E e) { return s.checkAtomicSync("r", "i", true, 0, nullptr, e); })},
      {"client instance:i entry:own reason:r await check:7 progress proxy",
       [](Handle s, D d) { s.checkAtomic("r", "i", true, 7, progress, d); },
       errorOf([](Handle s, E e) { return s.checkAtomicSync("r", "i", true, 7, nullptr, e, progress); })},
      {"client instance:i entry:own reason:r policy check:7 proxy",
       [](Handle s, D d) { s.checkAtomic("r", "i", policy, 7, d); },
       errorOf([](Handle s, E e) { return s.checkAtomicSync("r", "i", policy, 7, nullptr, e); })},
      {"client instance:i entry:own reason:r policy await check:7 proxy",
       [](Handle s, D d) { s.checkAtomic("r", "i", true, policy, 7, d); },
       errorOf([](Handle s, E e) { return s.checkAtomicSync("r", "i", true, policy, 7, nullptr, e); })},
      {"client entry:own reason:r policy check:-2 progress proxy",
       [](Handle s, D d) { s.checkAtomic("r", {}, false, policy, -2, progress, d); },
       errorOf([](Handle s, E e) { return s.checkAtomicSync("r", {}, false, policy, -2, nullptr, e, progress); })}},
     true},
    {"LOCK_ATOMIC", "auto-set(lockAtomic) | assetSetIdentifier:set",
     "{_successLockAtomic:lockAtomic} | assetSetIdentifier:set",
     "{_failedLockAtomic:lockAtomic} | failure reported by server | assetSetIdentifier:set",
     {{"client instance:i entry:own reason:r await lock:0 proxy",
       [](Handle s, D d) { s.lockAtomic("r", "i", 0, d); },
       errorOf([](Handle s, E e) { return s.lockAtomicSync("r", "i", 0, nullptr, e); })},
      {"client instance:i entry:own reason:r policy await lock:7 proxy",
       [](Handle s, D d) { s.lockAtomic("r", "i", policy, 7, d); },
       errorOf([](Handle s, E e) { return s.lockAtomicSync("r", "i", policy, 7, nullptr, e); })},
      {"client instance:i entry:own reason:r await lock:7 progress proxy",
       [](Handle s, D d) { s.lockAtomic("r", "i", 7, progress, d); },
       errorOf([](Handle s, E e) { return s.lockAtomicSync("r", "i", 7, nullptr, e, progress); })},
      {"client entry:own reason:r policy await lock:-3 progress proxy",
       [](Handle s, D d) { s.lockAtomic("r", {}, policy, -3, progress, d); },
       errorOf([](Handle s, E e) { return s.lockAtomicSync("r", {}, policy, -3, nullptr, e, progress); })}},
     true},
    {"MAP_LOCKED_ATOMIC_ENTRY", "auto-set(mapLockedAtomicEntry) | assetSetIdentifier:set",
     "{_successMapLockedAtomicEntry:mapLockedAtomicEntry} | assetSetAtomicInstance:i | mappedSelector:type:type|specifier:own|version:1",
     "{_failedMapLockedAtomicEntry:mapLockedAtomicEntry} | failure reported by server | assetSetIdentifier:set",
     {{"client instance:i entry:own reason:r",
       [](Handle s, D d) { s.mapLockedAtomicEntry("r", "i", selector, d); },
       [](Handle s) { return s.mapLockedAtomicEntrySync("r", "i", selector); }}},
     true},
    {"FORM_SUB_ATOMIC", "auto-set(formSubAtomicInstance)",
     "{_successFormSubAtomicInstance:formSubAtomicInstance} | subAtomicInstance:newer",
     "{_failedFormSubAtomicInstance:formSubAtomicInstance} | failure reported by server",
     {{"client instance:i entry:given reason:r",
       [](Handle s, D d) { s.formSubAtomicInstance("r", "i", entries, d); },
       errorOf([](Handle s, E e) { return s.formSubAtomicInstanceSync("r", "i", entries, e); })}},
     true},
    {"CONTINUE_ATOMIC_LOCK", "auto-set(continueAtomicLock)",
     "{_successOperation:continueAtomicLock} | assetSetIdentifier:set",
     "{_failedOperation:continueAtomicLock} | failure reported by server",
     {{"client instance:i reason:r",
       [](Handle s, D d) { s.continueAtomicLock("r", "i", d); },
       [](Handle s) { return s.continueAtomicLockSync("r", "i"); }},
      {"client instance:i reason:r policy",
       [](Handle s, D d) { s.continueAtomicLock("r", "i", policy, d); },
       [](Handle s) { return s.continueAtomicLockSync("r", "i", policy); }}}},
    {"END_ATOMIC_LOCK", "auto-set(endAtomicLock)",
     "{_successOperation:endAtomicLock} | assetSetIdentifier:set",
     "{_failedOperation:endAtomicLock} | failure reported by server",
     {{"client instance:i reason:r",
       [](Handle s, D d) { s.endAtomicLock("r", "i", d); },
       [](Handle s) { return s.endAtomicLockSync("r", "i"); }}},
     false, Family::kBothModes},
    {"END_ATOMIC_LOCKS_FOR_CLIENT", "auto-set(endAtomicLocks)",
     "{_successOperation:endAtomicLocks} | assetSetIdentifier:set",
     "{_failedOperation:endAtomicLocks} | failure reported by server",
     {{"other instance:i reason:r end:r*2",
       [](Handle, D d) { Set::endAtomicLocks("r", "domain", "other", "set", "i", 2, d); },
       [](Handle) { return Set::endAtomicLocksSync("r", "domain", "other", "set", "i", 2); }}},
     false, Family::kOfClass},
    {"ASSET_SET_FOR_STAGING", "auto-set(assetSetForStaging)",
     "{_successOperation:assetSetForStaging} | assetSetIdentifier:set",
     "{_failedOperation:assetSetForStaging} | failure reported by server",
     {{"client target:given reason:r",
       [](Handle s, D d) { s.assetSetForStaging("r", targets, d); },
       [](Handle s) { return s.assetSetForStagingSync("r", targets); }}}},
    {"CURRENT_SET_STATUS", "auto-set(currentSetStatus) | assetSetIdentifier:set",
     "{_successCurrentSetStatus:currentSetStatus} | assetSetIdentifier:set",
     "{_failedCurrentSetStatus:currentSetStatus} | failure reported by server | assetSetIdentifier:set",
     {{"client",
       [](Handle s, D d) { s.currentSetStatus(d); },
       errorOf([](Handle s, E e) { return s.currentSetStatusSync(e); })}},
     true, Family::kBothModes},
    {"ELIMINATE_ATOMIC", "auto-set(eliminateAtomic)",
     "{_successOperation:eliminateAtomic} | assetSetIdentifier:set",
     "{_failedOperation:eliminateAtomic} | failure reported by server",
     {{"ALL_CLIENTS reason:r",
       [](Handle, D d) { Set::eliminateAtomic("r", "domain", "set", d); },
       [](Handle) { return Set::eliminateAtomicSync("r", "domain", "set"); }},
      {"ALL_CLIENTS reason:r await",
       [](Handle, D d) { Set::eliminateAtomic("r", "domain", "set", true, d); },
       [](Handle) { return Set::eliminateAtomicSync("r", "domain", "set", true); }}},
     false, Family::kOfClass},
  };
}
// clang-format on

TEST_F(SetRequestsTest, EveryFormSendsItsPayload) {
  for (const Family& family : families()) {
    // An empty dictionary already counts as success for operations that need no found record. The
    // reply stays in force for all forms of the family.
    service.replyWith(family.needsFound ? found(usualStatus()) : Dictionary());
    for (const Form& form : family.forms) {
      SCOPED_TRACE(family.request + " " + form.sent);
      // Both calls are made while the braced list is built, left to right, before the body first
      // runs. Two exchanges are then waiting, and each pass takes one with next(); skipping that
      // call would hand this form's request to the next form.
      for (const Ref<Error>& error : {finish(form, *set), form.run(*set)}) {
        EXPECT_EQ(error, nullptr);
        const auto exchange = service.next();
        EXPECT_EQ(exchange.name(), "ZV-AUTO-SET:" + family.request);
        // The identifier belongs to the class and not to a handle, so static operations must send
        // the same one.
        EXPECT_EQ(exchange.message().clientID, Set::frameworkInstanceUUID().text());
        EXPECT_EQ(wire(exchange), form.sent);

        const auto instance = exchange.payload<ZVAutoAssetSetInfoInstance>("setInstance");
        EXPECT_EQ(instance->clientDomainName(), "domain");
        EXPECT_EQ(instance->assetSetIdentifier(), "set");
        EXPECT_EQ(instance->clientProcessName(), processName());
        EXPECT_EQ(instance->clientProcessID(), getpid());
        EXPECT_EQ(instance->frameworkInstanceUUID(), Set::frameworkInstanceUUID());
      }
    }
    EXPECT_TRUE(log.contains("ZV-auto-set" + family.success + " | SUCCESS"));
  }
}

TEST_F(SetRequestsTest, EveryOperationReportsAFailedExchange) {
  forEachOperation(*set, [&](const Family& family, const auto& perform) {
    // An empty recordKey says that the operation has no record to miss, so that failure is
    // expected only of families with needsFound.
    test::expectCommonFailures(service,
                               {.operation = family.errorOperation,
                                .recordKey = family.needsFound ? "setFound" : "",
                                .missingRecord = "no found-information provided by server"},
                               perform);
    EXPECT_TRUE(log.contains("ZV-auto-set" + family.failure + " | error:"));
  });
}

TEST_F(SetRequestsTest, ALockerRefusesWhatOnlyTheServiceCanDo) {
  forEachOperation(*locker, [&](const Family& family, const auto& perform) {
    // perform is called only for the operations that a locker refuses. The others are passed over,
    // as running them could reach the service and upset the request count at the end.
    if (family.kind == Family::kNormalOnly) {
      EXPECT_TRUE(test::isAutoAssetError(perform(), 6580, family.errorOperation,
                                         "not supported for SHORT-TERM locker instance"));
    }
  });
  EXPECT_TRUE(log.contains("{_failedOperation:formSubAtomicInstance} | not supported"));
  // A refusal has to come before anything is sent, not as an answer from the service.
  EXPECT_EQ(service.requestCount(), 0U);
}

TEST_F(SetRequestsTest, AFailedSetUpIsFinal) {
  test::breakConnectionSetup();
  Ref<Error> setupError;
  // The completion writes to a local by reference and the result is read on the next line, so it
  // has to run before this call returns.
  Set::connectToServerFrameworkCompletion([&](Ref<Error> error) { setupError = std::move(error); });
  EXPECT_TRUE(test::isAutoAssetError(
      setupError, 6104, "auto-set(connectToServerFrameworkCompletion)",
      "unable to create shared BrindleConnectClient for the client process"));

  forEachOperation(*set, [&](const Family& family, const auto& perform) {
    // A new capture for each run, so a message logged by an earlier operation cannot satisfy the
    // expectation.
    const test::LogCapture log;
    // Compares references: every later operation must hand back the very error that the first
    // attempt produced, not an equal one from a second attempt.
    EXPECT_EQ(perform(), setupError);
    // Static operations name the auto-asset service in this message, those on a handle the
    // auto-asset-set service.
    EXPECT_TRUE(log.contains(family.kind == Family::kOfClass
                                 ? "unable to connect to the auto-asset VYX service"
                                 : "unable to connect to the auto-asset-set VYX service"));
  });
}

}  // namespace
}  // namespace orvane
