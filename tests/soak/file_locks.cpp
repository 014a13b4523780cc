// The errands that lock the service's files. What the library reports is held against what flock()
// says to a descriptor that the library knows nothing of.

#include <fcntl.h>
#include <sys/file.h>

#include "orvane/orvane.h"
#include "platform/system/files.h"
#include "standin/lock_files.h"
#include "tests/soak/errands.h"

namespace orvane::soak {
namespace {

using standin::LockFiles;

/// Mostly the worker's own, where no other's lock can stand in for one that is missing.
std::string anySet(Worker& worker) {
  return setName(worker.dice.oneIn(4) ? kLockedSetCount - 1 : worker.index);
}

std::string anyInstance(Worker& worker) { return kInstances[worker.dice.below(kInstances.size())]; }

/// The file that an instance's path named at one moment.
class Witness {
 public:
  Witness(const std::string& set, const std::string& instance)
      : path_(LockFiles(kLockedDomain, set).path(instance)),
        file_(open(path_.c_str(), O_RDONLY | O_CLOEXEC)),
        mayBeReplaced_(instance == kOverwrittenInstance) {}

  /// Whether a shared lock keeps the service from the file, or the file has been overwritten.
  bool seesLock() const {
    const bool isShared = !canLock(LOCK_EX) && canLock(LOCK_SH);
    return isFileAt(file_, path_) ? isShared : mayBeReplaced_;
  }

 private:
  bool canLock(int kind) const {
    return flock(file_.number(), kind | LOCK_NB) == 0 && flock(file_.number(), LOCK_UN) == 0;
  }

  std::string path_;
  Descriptor file_;
  bool mayBeReplaced_;
};

/// `overwritten` is from before the call: a file that came later need not be locked.
void expectHeld(const Call& call, const std::string& set, const std::string& instance,
                const Witness& overwritten) {
  call.expect(
      instance == kOverwrittenInstance ? overwritten.seesLock() : Witness(set, instance).seesLock(),
      formatText("a lock on instance %@ of %@", instance, set));
}

void expectEnded(Call& call, const Ref<Error>& error) {
  call.expect(call.end(!error), "to end a lock that is held");
}

void holdRapidLock(Worker& worker, const std::string& set, const std::string& instance) {
  const auto lock = ZVAutoAssetSetRapidLock::init(kLockedDomain, set, instance);
  const Witness overwritten(set, kOverwrittenInstance);
  const auto call = worker.ledger.open(Client::kRapidLock, "acquireShortTermLockSync");
  if (!call->end(!lock->acquireShortTermLockSync())) {
    return;
  }
  expectHeld(*call, set, instance, overwritten);
  if (worker.dice.oneIn(3)) {
    // The stand-in would hardly ever strike just here.
    if (instance == kOverwrittenInstance && worker.dice.oneIn(16)) {
      replaceWithCopy(*lock->shortTermLockFileName);
    }
    holdRapidLock(worker, set, instance);
    expectHeld(*call, set, instance, overwritten);
  }
  const auto ending = worker.ledger.open(Client::kRapidLock, "endShortTermLockSync");
  expectEnded(*ending, lock->endShortTermLockSync());
}

}  // namespace

void takeRapidLock(Worker& worker) {
  const std::string set = anySet(worker);
  holdRapidLock(worker, set, anyInstance(worker));
}

void takeShortTermLock(Worker& worker) {
  const std::string set = anySet(worker);
  const OptionalString wanted =
      worker.dice.oneIn(3) ? std::nullopt : OptionalString(anyInstance(worker));
  const std::string reason = formatText("reason-%d", worker.dice.below(2));
  const auto locker = ZVAutoAssetSet::initLockerUsingClientDomain(kLockedDomain, set, std::nullopt,
                                                                  worker.anyQueue());
  const auto use = [=, &ledger = worker.ledger, endsBlocking = worker.dice.oneIn(2),
                    overwritten = std::make_shared<Witness>(set, kOverwrittenInstance),
                    call = worker.ledger.open(Client::kShortTermLock, "lockAtomic")](
                       const Ref<ZVAutoAssetSetStatus>& status, const Ref<Error>& error) {
    if (!call->end(!error)) {
      return;
    }
    const OptionalString instance = status ? status->latestDownloadedAtomicInstance : std::nullopt;
    call->expect(instance && status->assetSetIdentifier() == set && (!wanted || wanted == instance),
                 "the status of the instance that was asked for");
    expectHeld(*call, set, *instance, *overwritten);
    const auto ending = ledger.open(Client::kShortTermLock, "endAtomicLock");
    if (endsBlocking) {
      expectEnded(*ending, locker->endAtomicLockSync(reason, instance));
    } else {
      locker->endAtomicLock(reason, instance,
                            [ending](auto, const auto& failure) { expectEnded(*ending, failure); });
    }
  };

  if (worker.dice.oneIn(2)) {
    Ref<Error> error;
    const auto status = locker->lockAtomicSync(reason, wanted, &error);
    use(status, error);
  } else {
    locker->lockAtomic(reason, wanted, use);
  }
}

void publishLockFiles() {
  for (std::size_t set = 0; set < kLockedSetCount; ++set) {
    for (const char* instance : kInstances) {
      LockFiles(kLockedDomain, setName(set)).publish(instance);
    }
  }
}

void expectNoFileLocked() {
  for (std::size_t set = 0; set < kLockedSetCount; ++set) {
    const LockFiles files(kLockedDomain, setName(set));
    for (const char* instance : kInstances) {
      if (fileExists(files.path(instance)) && !files.tryExclusiveLock(instance).isOpen()) {
        fail(files.path(instance) + " is still locked, though every lock has been ended");
      }
    }
    // The record of an instance outlasts its last lock, until all of the set's are ended.
    ZVAutoAssetSet::initLockerUsingClientDomain(kLockedDomain, setName(set))
        ->endAtomicLockSync(std::nullopt, std::nullopt);
  }
}

}  // namespace orvane::soak
