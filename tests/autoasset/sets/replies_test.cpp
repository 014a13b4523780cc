/*
 * Checks what an asset set handle makes of the replies it gets. Each test loads the service with a
 * reply, or takes the pending exchange and answers it by hand, then looks at the returned
 * instance, entries, error and log. A reply set with replyWith keeps answering until it is
 * replaced, so several calls can be judged against the same status.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "autoasset/records/authorization_policy.h"
#include "tests/autoasset/sets/set_fixture.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

using SetRepliesTest = test::SetHandleTest;

// Absent entries give nullopt, but a list that is present needs at least one element, since at(0)
// throws on an empty one.
OptionalString versionOf(const ZVAutoAssetSetAtomicEntries& entries) {
  return entries ? entries->at(0)->fullAssetSelector()->assetVersion : std::nullopt;
}

TEST_F(SetRepliesTest, ANewerVersionErrorFailsOnlyACheckThatWaited) {
  const auto status = usualStatus();
  status->newerVersionError = Error::make("service", 7);
  service.replyWith(found(status));

  ZVAutoAssetSetAtomicEntries entries;
  Ref<Error> error;
  // A check that does not wait yields the newer instance and its entries, at version 2, and merely
  // logs the error. The same status makes the waiting check below fail.
  EXPECT_EQ(set->checkAtomicSync("r", std::nullopt, kWaitNone, &entries, &error), "newer");
  EXPECT_EQ(versionOf(entries), "2");
  EXPECT_EQ(error, nullptr);
  EXPECT_TRUE(log.contains("{_successCheckAtomic:checkAtomic(ignoring newerVersionError)}"));

  // entries still holds the result of the call before, so this also shows that a failure clears
  // the out-argument.
  EXPECT_EQ(set->checkAtomicSync("r", std::nullopt, kWaitDefault, &entries, &error), std::nullopt);
  EXPECT_FALSE(entries);
  EXPECT_EQ(formatText("%@", error), status->newerVersionError->description());

  // A lock takes the latest downloaded instance, so an error about a newer one does not concern
  // it, even when it waits.
  EXPECT_EQ(set->lockAtomicSync("r", std::nullopt, kWaitDefault), "latest");
}

TEST_F(SetRepliesTest, OnlyASuccessfulLockConsumesItsSandboxExtension) {
  const auto status = usualStatus();
  status->availableForUseError = Error::make("service", 7);
  Dictionary reply = found(status);
  reply.set("sandboxExtensionKey", "/");
  reply.set("sandboxExtensionPathKey", "/content");
  service.replyWith(reply);

  ZVAutoAssetSetAtomicEntries entries;
  Ref<Error> error;
  // Unlike the newer-version error for a check, this error fails the lock even without waiting.
  // The extension in the reply must then stay unused.
  EXPECT_EQ(set->lockAtomicSync("r", "asked", kWaitNone, &entries, &error), std::nullopt);
  EXPECT_EQ(formatText("%@", error), status->availableForUseError->description());
  EXPECT_TRUE(ZVAutoAssetAuthorizationPolicy::_existingSandboxExtensions().empty());

  // Replaces only the status and keeps both extension keys, so the different outcome can come from
  // the status alone.
  reply.set("setFound", found(usualStatus())["setFound"]);
  service.replyWith(reply);
  EXPECT_EQ(set->lockAtomicSync("r", "asked", kWaitNone, &entries, &error), "latest");
  EXPECT_EQ(versionOf(entries), "1");
  EXPECT_EQ(ZVAutoAssetAuthorizationPolicy::_existingSandboxExtensions(),
            std::vector<std::string>{"/content"});
}

TEST_F(SetRepliesTest, AStatusThatNamesNoInstanceIsNoFailure) {
  // A status without instances and a null status both give an empty result and no error, so
  // callers cannot take an empty result for a failure.
  for (const auto& status : {statusWith({}), Ref<Status>()}) {
    service.replyWith(found(status));
    Ref<Error> error;
    EXPECT_EQ(set->lockAtomicSync("r", "i", kWaitDefault, nullptr, &error), std::nullopt);
    EXPECT_EQ(error, nullptr);
    EXPECT_EQ(set->checkAtomicSync("r", "i", kWaitDefault, nullptr, &error), std::nullopt);
    EXPECT_EQ(error, nullptr);
  }
}

TEST_F(SetRepliesTest, TheCurrentStatusMustBeThere) {
  service.replyWith(found(usualStatus()));
  EXPECT_EQ(set->currentSetStatusSync()->description(), usualStatus()->description());

  service.replyWith(found(nullptr));
  Ref<Error> error;
  EXPECT_EQ(set->currentSetStatusSync(&error), nullptr);
  EXPECT_TRUE(test::isAutoAssetError(error, 6104,
                                     "auto-set(currentSetStatus) | assetSetIdentifier:set",
                                     "found-information yet no set-status provided"));
}

TEST_F(SetRepliesTest, MappingTakesTheFirstEntryOfTheSameTypeAndSpecifier) {
  // The blank entry and the two that match in only one of type and specifier are passed over.
  // Version is not compared: the selector asks for 4, yet the first match, at 3, wins.
  service.replyWith(found(statusWith({
      .latestDownloadedAtomicInstance = "latest",
      .latestDowloadedAtomicInstanceEntries =
          std::vector{
              std::make_shared<ZVAutoAssetSetAtomicEntry>(),
              atomicEntry("other", "a", "1"),
              atomicEntry("type", "b", "2"),
              atomicEntry("type", "a", "3"),
              atomicEntry("type", "a", "4"),
          },
  })));
  const test::Calls<OptionalString, Ref<ZVAutoAssetSelector>, Ref<Error>> calls(queue);
  set->mapLockedAtomicEntry("r", "asked",
                            ZVAutoAssetSelector::initForAssetType("type", "a", "4", Data()),
                            calls.callback());
  auto [instance, mapped, error] = calls.take();
  EXPECT_EQ(instance, "asked");
  ASSERT_NE(mapped, nullptr);
  EXPECT_EQ(mapped->assetVersion, "3");

  const auto sent = service.next().payload<ZVAutoAssetSetInfoInstance>("setInstance");
  EXPECT_TRUE(sent->autoAssetEntries()->at(0)->isEqual(
      ZVAutoAssetSetEntry::initForAssetType("type", "a", "4")));

  // Type other and specifier b both occur in the list, but never in one entry. mapped still holds
  // the earlier match and must be reset.
  for (const auto& selector :
       {ZVAutoAssetSelector::initForAssetType("other", "b"), Ref<ZVAutoAssetSelector>()}) {
    EXPECT_TRUE(test::isAutoAssetError(
        set->mapLockedAtomicEntrySync("r", "asked", selector, &mapped), 6102,
        "auto-set(mapLockedAtomicEntry) | assetSetIdentifier:set",
        "found-information did not include latest downloaded atomic-instance-entry for mapped selector"));
    EXPECT_EQ(mapped, nullptr);
  }
}

TEST_F(SetRepliesTest, ProgressAndCompletionArriveInOrderAfterTheHandleIsGone) {
  const test::Calls<OptionalString> calls(queue);
  const auto note = calls.callback();
  set->lockAtomic(
      "r", std::nullopt, kWaitDefault,
      [note](const Ref<Status>& status, const auto& /*error*/) {
        note(status->latestDownloadedAtomicInstance);
      },
      [note](const OptionalString& instance, auto...) { note(instance); });
  // Destroys the handle while its request is pending, so the callbacks must not depend on it.
  set.reset();

  const auto exchange = service.next();
  exchange.progress(statusWith({.latestDownloadedAtomicInstance = "first"}));
  // A progress object of the wrong class is logged and skipped; three values arrive below, not
  // four.
  exchange.progress(ZVAutoAssetSetPolicy::init());
  exchange.progress(statusWith({.latestDownloadedAtomicInstance = "second"}));
  exchange.reply(found(usualStatus()));

  for (const char* expected : {"first", "second", "latest"}) {
    EXPECT_EQ(calls.take(), std::tuple(expected));
  }
  EXPECT_TRUE(log.contains(
      "{_newProxyObjectForSetProgressBlock} | no progress provided | unexpected type for setStatusWithProgress"));
}

TEST_F(SetRepliesTest, ARequestWithoutCallbacksIsSentAndOnlyLogged) {
  set->checkAtomic("r", std::nullopt, kWaitDefault, nullptr);
  const auto exchange = service.next();
  exchange.progress(usualStatus());
  exchange.reply(found(usualStatus()));

  // With no completion to wait for, the log line is the only sign that the reply was handled.
  log.await("{_successCheckAtomic:checkAtomic}");
  EXPECT_TRUE(log.contains("{_lockAtomicStatusProgress} | no client progress block | " +
                           usualStatus()->summary()));
}

TEST_F(SetRepliesTest, APlainOperationYieldsTheIdentifierItSentOnlyOnSuccess) {
  const test::Calls<OptionalString, Ref<Error>> calls(queue);
  set->needForAtomic("r", calls.callback());
  // Changed after sending but before the reply: the completion still reports set, so the
  // identifier is captured with the request.
  set->assetSetIdentifier = "changed";
  service.next().reply();
  EXPECT_EQ(calls.take(), std::tuple("set", nullptr));

  set->needForAtomic("r", calls.callback());
  service.next().replyWithNothing();
  EXPECT_EQ(std::get<0>(calls.take()), std::nullopt);
}

}  // namespace
}  // namespace orvane
