#include "platform/queue/thread.h"

#include <pthread.h>

#include <csignal>
#include <ctime>
#include <memory>
#include <utility>

namespace orvane {
namespace {

struct Launch {
  const char* name;
  std::function<void()> body;
};

void* runThread(void* argument) {
  const std::unique_ptr<Launch> launch(static_cast<Launch*>(argument));
  pthread_setname_np(pthread_self(), launch->name);
  launch->body();
  return nullptr;
}

/// A fault whose signal is blocked kills the process without running the host's crash reporter.
sigset_t allSignalsButFaults() {
  sigset_t signals;
  sigfillset(&signals);
  for (const int fault : {SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGSYS, SIGTRAP}) {
    sigdelset(&signals, fault);
  }
  return signals;
}

}  // namespace

bool startThread(const char* name, std::function<void()> body) {
  auto* launch = new Launch{name, std::move(body)};

  // The thread inherits the mask, which leaves no moment at which a signal could reach it.
  const sigset_t blocked = allSignalsButFaults();
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &blocked, &previous);
  pthread_t thread;
  const int failure = pthread_create(&thread, nullptr, runThread, launch);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);

  if (failure != 0) {
    delete launch;
    return false;
  }
  pthread_detach(thread);
  return true;
}

void startVitalThread(const char* name, const std::function<void()>& body) {
  constexpr timespec kPause{.tv_sec = 0, .tv_nsec = 10'000'000};
  while (!startThread(name, body)) {
    nanosleep(&kPause, nullptr);
  }
}

}  // namespace orvane
