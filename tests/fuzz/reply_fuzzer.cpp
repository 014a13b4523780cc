// The input is an operation of the auto-asset, set or control clients, and the dictionary of the
// frame with which the service answers it: the reply's name, message and error, the records that
// the operation judges into its results or an error code, and the sandbox extension that a lock
// brings. The seeds are what the stand-in's scripts answer to each operation.

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "autoasset/records/authorization_policy.h"
#include "orvane/orvane.h"
#include "orvane/platform/archive/archive.h"
#include "platform/ipc/frame.h"
#include "platform/object/text.h"
#include "standin/fixture_services.h"
#include "standin/listener.h"
#include "standin/peer.h"
#include "tests/fuzz/harness.h"
#include "tests/fuzz/mutator.h"
#include "tests/fuzz/samples.h"

namespace orvane::fuzz {
namespace {

constexpr const char* kReason = "fuzz";
constexpr const char* kClient = "fuzz";
constexpr const char* kDomain = "domain";
constexpr const char* kSet = "set";
constexpr const char* kInstance = "instance";

Ref<ZVAutoAssetSelector> selector() {
  return ZVAutoAssetSelector::initForAssetType(standin::kGreetingsType, "en");
}

Ref<ZVAutoAsset> asset() { return ZVAutoAsset::initForClientName(kClient, selector()); }

ZVAutoAssetSetEntries entries() {
  return std::vector{ZVAutoAssetSetEntry::initForAssetType(standin::kGreetingsType, "en"),
                     ZVAutoAssetSetEntry::initForAssetType(standin::kGreetingsType, "fr")};
}

Ref<ZVAutoAssetSet> set() {
  return ZVAutoAssetSet::initUsingClientDomain({
      .clientDomainName = kDomain,
      .autoAssetSetClientName = kClient,
      .assetSetIdentifier = kSet,
      .autoAssetEntries = entries(),
  });
}

Array listOf(const ZVAutoAssetSetAtomicEntries& entries) {
  Array list;
  for (const auto& entry : entries.value_or(std::vector<Ref<ZVAutoAssetSetAtomicEntry>>())) {
    list.append(entry);
  }
  return list;
}

/// An operation, which returns its results and its error.
struct Judged {
  const char* name;
  std::function<Array()> call;
};

const std::vector<Judged>& operations() {
  static const auto& all = *new std::vector<Judged>{
      {"interest", [] { return Array{asset()->interestInContentSync(kReason)}; }},
      {"check",
       [] {
         std::optional<Dictionary> attributes;
         Ref<Error> error;
         const auto found = asset()->checkForNewerSync(kReason, kWaitDefault, &attributes, &error);
         return Array{found, attributes, error};
       }},
      {"available",
       [] {
         std::optional<Dictionary> attributes;
         Ref<Error> error;
         const auto found =
             asset()->determineIfAvailableSync(kReason, kWaitDefault, &attributes, &error);
         return Array{found, attributes, error};
       }},
      {"status",
       [] {
         Ref<Error> error;
         return Array{asset()->currentStatusSync(&error), error};
       }},
      {"lock",
       [] {
         Ref<ZVAutoAssetSelector> locked;
         Ref<ZVAutoAssetStatus> newer;
         Ref<Error> error;
         const auto handle = asset();
         const auto folder =
             handle->lockContentSync(kReason, kWaitDefault, &locked, &newer, &error);
         return Array{folder,
                      locked,
                      newer,
                      error,
                      handle->localContentURL(),
                      handle->assetAttributes(),
                      handle->endLockUsageSync(kReason)};
       }},
      {"map",
       [] {
         Ref<Error> error;
         return Array{asset()->mapLockedContentSync(kReason, &error), error};
       }},
      {"continue", [] { return Array{asset()->continueLockUsageSync(kReason)}; }},
      {"end", [] { return Array{asset()->endLockUsageSync(kReason)}; }},
      {"end all",
       [] {
         return Array{ZVAutoAsset::endAllPreviousLocksOfReasonSync(kReason, kClient, selector())};
       }},
      {"eliminate", [] { return Array{ZVAutoAsset::eliminateAllForSelectorSync(selector())}; }},
      {"stage groups",
       [] {
         std::optional<Dictionary> bytes;
         Ref<Error> error;
         const auto groups = ZVAutoAsset::stageDetermineGroupsAvailableForUpdateSync(
             Dictionary{{"Build", "1"}}, &bytes, &error);
         return Array{groups, bytes, error};
       }},
      {"stage all",
       [] {
         std::uint64_t bytes = 0;
         Ref<Error> error;
         const auto all =
             ZVAutoAsset::stageDetermineAllAvailableForUpdateSync(Dictionary(), &bytes, &error);
         return Array{all, bytes, error};
       }},
      {"set need", [] { return Array{set()->needForAtomicSync(kReason)}; }},
      {"set alter",
       [] { return Array{set()->alterEntriesRepresentingAtomicSync(kReason, entries())}; }},
      {"set check",
       [] {
         ZVAutoAssetSetAtomicEntries found;
         Ref<Error> error;
         const auto instance =
             set()->checkAtomicSync(kReason, std::nullopt, kWaitDefault, &found, &error);
         return Array{instance, listOf(found), error};
       }},
      {"set lock",
       [] {
         ZVAutoAssetSetAtomicEntries locked;
         Ref<Error> error;
         const auto instance =
             set()->lockAtomicSync(kReason, std::nullopt, kWaitDefault, &locked, &error);
         return Array{instance, listOf(locked), error};
       }},
      {"set map",
       [] {
         Ref<ZVAutoAssetSelector> mapped;
         const auto error =
             set()->mapLockedAtomicEntrySync(kReason, kInstance, selector(), &mapped);
         return Array{mapped, error};
       }},
      {"set form",
       [] {
         Ref<Error> error;
         return Array{set()->formSubAtomicInstanceSync(kReason, kInstance, entries(), &error),
                      error};
       }},
      {"set continue", [] { return Array{set()->continueAtomicLockSync(kReason, kInstance)}; }},
      {"set end", [] { return Array{set()->endAtomicLockSync(kReason, kInstance)}; }},
      {"set status",
       [] {
         Ref<Error> error;
         return Array{set()->currentSetStatusSync(&error), error};
       }},
      {"set end locks",
       [] {
         return Array{
             ZVAutoAssetSet::endAtomicLocksSync(kReason, kDomain, kClient, kSet, std::nullopt, 1)};
       }},
      {"statistics",
       [] {
         Ref<Error> error;
         return Array{ZVAutoAssetControl::controlStatistics(false, &error), error};
       }},
      {"known",
       [] {
         Ref<Error> error;
         return Array{ZVAutoAssetControl::knownAssetSummary(false, &error), error};
       }},
      {"locked",
       [] {
         Ref<Error> error;
         return Array{ZVAutoAssetControl::lockedAssetSummary(false, &error), error};
       }},
      {"jobs",
       [] {
         Ref<Error> error;
         return Array{ZVAutoAssetControl::activeJobSummary(false, &error), error};
       }},
      {"unlock", [] { return Array{ZVAutoAssetControl::forceGlobalUnlock(selector())}; }},
      {"reclaim",
       [] {
         Ref<Error> error;
         return Array{ZVAutoAssetControl::simulatePurgewellReclaimSpace("/", 1, 1 << 20, &error),
                      error};
       }},
      {"set known",
       [] {
         Ref<Error> error;
         return Array{ZVAutoAssetSetControl::knownAssetSetSummary(false, &error), error};
       }},
      {"set jobs",
       [] {
         Ref<Error> error;
         return Array{ZVAutoAssetSetControl::activeSetJobSummary(false, &error), error};
       }},
  };
  return all;
}

const Judged& operationFor(const Data& input) {
  return operations()[input.bytes()[0] % operations().size()];
}

/// Answers every request with the same bytes, from one thread that lasts as long as the process.
/// Unlike the stand-in, it starts no thread for each client, so clients that come and go, as they
/// do after a reply that breaks the stream, leave no thread behind.
class Service {
 public:
  Service()
      : listener_(standin::listenAs(standin::FixtureServices::kAutoAssetServiceName, SOMAXCONN)) {
    std::thread([this] { serve(); }).detach();
  }

  void answerWith(Data reply) {
    const std::lock_guard lock(mutex_);
    reply_ = std::move(reply);
  }

 private:
  void serve() {
    std::vector<Ref<standin::Peer>> peers;
    std::vector<pollfd> sockets;
    std::vector<Frame> frames;
    while (true) {
      sockets.assign(1, {.fd = listener_.number(), .events = POLLIN});
      for (const Ref<standin::Peer>& peer : peers) {
        sockets.push_back({.fd = peer->descriptor().number(), .events = POLLIN});
      }
      poll(sockets.data(), sockets.size(), -1);
      for (std::size_t index = peers.size(); index-- > 0;) {
        if (sockets[index + 1].revents != 0 && !answer(peers[index], frames)) {
          peers.erase(peers.begin() + static_cast<std::ptrdiff_t>(index));
        }
      }
      if (sockets[0].revents != 0) {
        peers.push_back(std::make_shared<standin::Peer>(
            Descriptor(accept4(listener_.number(), nullptr, nullptr, SOCK_CLOEXEC))));
      }
    }
  }

  /// False when the client has gone.
  bool answer(const Ref<standin::Peer>& peer, std::vector<Frame>& frames) {
    frames.clear();
    const bool isAlive = peer->receive(frames);
    std::unique_lock lock(mutex_);
    const Data reply = reply_;
    lock.unlock();
    for (Frame& frame : frames) {
      if (frame.kind == FrameKind::kRequest) {
        standin::Request(peer, true, frame.serial, std::move(frame.message)).replyEncoded(reply);
      }
    }
    return isAlive;
  }

  const Descriptor listener_;
  std::mutex mutex_;
  Data reply_;
};

Service& service() {
  static auto& service = *new Service;
  return service;
}

/// The dictionaries of the replies that the stand-in's scripts send for `operation`.
std::vector<Data> repliesTo(const Judged& operation) {
  std::vector<Data> replies;
  std::mutex mutex;
  const standin::FixtureServices services(
      standin::greetings(), [&](std::string_view /*service*/, const standin::Request& request,
                                const standin::Service::Script& script) {
        script(request.divertedTo([&, request](const Data& frame) {
          std::vector<Frame> frames;
          FrameReader().feed(frame.bytes(), frames);
          if (!frames.empty() && frames[0].kind == FrameKind::kReply) {
            const std::lock_guard lock(mutex);
            replies.push_back(archive(frames[0].message.decodeEntries(everyClass())).value());
          }
          request.sendBytes(frame);
        }));
      });
  operation.call();
  const std::lock_guard lock(mutex);
  return replies;
}

}  // namespace

std::vector<Data> prepare() {
  std::vector<Data> seeds;
  for (std::size_t index = 0; index < operations().size(); ++index) {
    for (const Data& reply : repliesTo(operations()[index])) {
      seeds.push_back(Data(std::string(1, static_cast<char>(index)) + std::string(reply.text())));
    }
  }
  service();
  return seeds;
}

std::string mutate(std::string_view input, Random& random) {
  if (input.empty() || random() % 16 == 0) {
    return mutateBytes(input);
  }
  return std::string(input.substr(0, 1)) + mutateArchive(input.substr(1), random);
}

void run(const Data& input) {
  if (input.size() == 0) {
    return;
  }
  service().answerWith(input.slice(1, input.size() - 1));
  const std::size_t consumed = ZVAutoAssetAuthorizationPolicy::_existingSandboxExtensions().size();

  const Array results = operationFor(input).call();
  require(isValidUtf8(Value(results).description()), "what an operation gives can be printed");

  const std::vector<std::string> paths =
      ZVAutoAssetAuthorizationPolicy::_existingSandboxExtensions();
  require(paths.size() <= consumed + 1, "a call consumes at most one extension");
  for (std::size_t added = consumed; added < paths.size(); ++added) {
    require(std::count(paths.begin(), paths.end(), paths[added]) == 1,
            "an extension is consumed once for each path");
  }
}

}  // namespace orvane::fuzz
