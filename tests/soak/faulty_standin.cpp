// orvane-faulty-standin <seed>: serves the soak's fixture badly, beneath ORVANE_ROOT.
//
// It closes its standard output once clients can connect, and ends with its standard input.
//
// Requests have no time-out, so no fault leaves one unanswered on a live socket: the true reply
// follows, or the stand-in hangs up. Nor does any make a reply that is well-formed but untrue.

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "catalogue/support/paths.h"
#include "platform/system/files.h"
#include "standin/fixture_services.h"
#include "standin/lock_files.h"
#include "tests/soak/plan.h"

namespace orvane::soak {
namespace {

namespace fs = std::filesystem;
using standin::LockFiles;
using standin::Request;

/// Each kind of fault on the wire strikes one frame in this many.
constexpr std::size_t kFramesPerFault = 1000;

void record(Fault fault) {
  static const int journal = open(faultJournalPath().c_str(), O_WRONLY | O_APPEND | O_CREAT, 0600);
  if (write(journal, &fault, sizeof fault) != sizeof fault) {
    std::perror("cannot record a fault");
    std::abort();
  }
}

std::vector<std::uint8_t> garbage(Dice& dice) {
  std::vector<std::uint8_t> bytes(5 + dice.below(250));
  for (std::uint8_t& byte : bytes) {
    byte = static_cast<std::uint8_t>(dice.next());
  }
  return bytes;
}

/// The right length, and the head of an array of three, before the garbage.
Data garbageFrame(Dice& dice) {
  std::vector<std::uint8_t> bytes = garbage(dice);
  bytes[0] = bytes[1] = bytes[2] = 0;
  bytes[3] = static_cast<std::uint8_t>(bytes.size() - 4);
  bytes[4] = 0x83;
  return Data(std::move(bytes));
}

void sendBadly(const Request& request, const Data& frame, Dice& dice) {
  const std::size_t roll = dice.below(kFramesPerFault);
  if (roll > static_cast<std::size_t>(Fault::kRepeatedFrame)) {
    request.sendBytes(frame);
    return;
  }

  const auto fault = static_cast<Fault>(roll);
  record(fault);
  switch (fault) {
    case Fault::kSplit:
      for (std::size_t offset = 0; offset < frame.size(); ++offset) {
        request.sendBytes(frame.slice(offset, 1));
      }
      return;
    case Fault::kCutShort:
      request.sendBytes(frame.slice(0, dice.below(frame.size())));
      request.hangUp();
      return;
    case Fault::kGarbage:
      request.sendBytes(Data(garbage(dice)));
      request.hangUp();
      return;
    case Fault::kStrayMessage:
      request.push({{"messageAction", dice.next()}, {"garbage", Data(garbage(dice))}});
      break;
    case Fault::kGarbageFrame:
      request.sendBytes(garbageFrame(dice));
      break;
    default:
      request.sendBytes(frame);
  }
  request.sendBytes(frame);
}

void disturbLockFile(Dice& dice) {
  const LockFiles files(kLockedDomain, setName(dice.below(kLockedSetCount)));
  const std::string instance = kInstances[dice.below(kInstances.size())];
  const auto replace = [&](Fault fault) {
    if (replaceWithCopy(files.path(instance))) {
      record(fault);
    }
  };

  if (instance == kOverwrittenInstance) {
    replace(Fault::kFileOverwritten);
  } else if (!fileExists(files.path(instance))) {
    files.publish(instance);
  } else if (dice.oneIn(8)) {
    if (files.tryRemove(instance)) {
      record(Fault::kFileRemoved);
    }
  } else if (const Descriptor exclusive = files.tryExclusiveLock(instance); exclusive.isOpen()) {
    files.makeLatest(instance);
    replace(Fault::kFileReplaced);
  }
}

/// Every life writes its own instances and downloads, which would fill the disk in a long run.
void removeLeftovers() {
  const fs::path repository = getRepositoryPath(kRepositoryRoot);
  fs::remove_all(repository / "staging");
  fs::remove_all(repository / "sets" / kServedDomain);
  for (std::size_t set = 0; set < kServedSetCount; ++set) {
    fs::remove_all(fs::path(LockFiles(kServedDomain, setName(set)).path()).parent_path());
  }
}

[[noreturn]] void serve(std::uint64_t seed) {
  removeLeftovers();
  standin::Fixture fixture;
  for (std::size_t index = 0; index < kAssetCount; ++index) {
    fixture.push_back(fixtureAsset(index));
  }

  std::atomic<std::uint64_t> lastSeed = seed;
  const standin::FixtureServices services(
      fixture, [&](std::string_view /*service*/, const Request& request, const auto& script) {
        thread_local Dice dice(++lastSeed);
        script(request.divertedTo([&](const Data& frame) { sendBadly(request, frame, dice); }));
      });
  std::thread([seed] {
    for (Dice dice(seed);; std::this_thread::sleep_for(std::chrono::microseconds(200))) {
      disturbLockFile(dice);
    }
  }).detach();

  if (std::freopen("/dev/null", "w", stdout) != nullptr) {
    while (std::getchar() != EOF) {
    }
  }
  std::_Exit(EXIT_SUCCESS);
}

}  // namespace
}  // namespace orvane::soak

int main(int argc, char** argv) {
  if (argc != 2 || !orvane::hasRootOverride()) {
    std::fputs("orvane-faulty-standin: this program is for orvane-soak to start\n", stderr);
    return EXIT_FAILURE;
  }
  orvane::soak::serve(std::strtoull(argv[1], nullptr, 10));
}
