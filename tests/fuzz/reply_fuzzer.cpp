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
#include "tests/fuzz/client_calls.h"
#include "tests/fuzz/harness.h"
#include "tests/fuzz/mutator.h"
#include "tests/fuzz/samples.h"

namespace orvane::fuzz {
namespace {

const ClientCall& callFor(const Data& input) {
  return autoAssetCalls()[input.bytes()[0] % autoAssetCalls().size()];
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

}  // namespace

std::vector<Data> prepare() {
  std::vector<Data> seeds;
  for (std::size_t index = 0; index < autoAssetCalls().size(); ++index) {
    for (const Frame& frame : framesOf(autoAssetCalls()[index])) {
      if (frame.kind == FrameKind::kReply) {
        const Data reply = archive(frame.message.decodeEntries(everyClass())).value();
        seeds.emplace_back(std::string(1, static_cast<char>(index)) + std::string(reply.text()));
      }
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
  if (input.empty()) {
    return;
  }
  service().answerWith(input.slice(1, input.size() - 1));
  const std::size_t consumed = ZVAutoAssetAuthorizationPolicy::_existingSandboxExtensions().size();

  const Array results = callFor(input).call();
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
