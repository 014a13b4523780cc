/*
 * Exercises serial and concurrent queues: which thread runs an item, in what order items run, and
 * how the workers cope with load, a shortage of threads and process exit. Items report through an
 * Inbox whose take() waits for a value, so the tests need no sleeps. Thread counts cover the whole
 * process, so they hold only where no earlier test has left workers behind.
 */
#include "orvane/platform/queue/queue.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/queue/thread.h"
#include "tests/support/inbox.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;

// The kernel cuts a thread name to 15 characters, which leaves the prefix whole. A thread that
// ends during the scan gives an empty name and is not counted.
int libraryThreadCount() {
  int count = 0;
  for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    std::ifstream(thread.path() / "comm") >> name;
    count += name.starts_with("orvane.") ? 1 : 0;
  }
  return count;
}

// Applies to the whole process, for threads created later without a stack size of their own.
void setDefaultStackSize(std::size_t size) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, size);
  pthread_setattr_default_np(&attributes);
  pthread_attr_destroy(&attributes);
}

TEST(Queue, SyncRunsOnTheCallerAndNeedsNoThread) {
  const auto outer = Queue::serial("outer");
  const auto inner = Queue::serial("inner");
  const auto thread = outer->sync([&] {
    EXPECT_FALSE(inner->isCurrent());
    return inner->sync([&] {
      // Both queues are current on one thread here, so being current follows the nesting of syncs
      // and not just the innermost queue.
      EXPECT_TRUE(outer->isCurrent() && inner->isCurrent());
      return std::this_thread::get_id();
    });
  });
  EXPECT_EQ(thread, std::this_thread::get_id());
  EXPECT_FALSE(outer->isCurrent());
  EXPECT_EQ(libraryThreadCount(), 0);
}

TEST(Queue, KeepsEachSendersOrderAcrossAsyncAndSync) {
  constexpr int kItems = 5000;
  const auto queue = Queue::serial("mixed");
  std::array<int, 4> expected{};
  int total = 0;
  {
    // The threads join at the end of this block, so everything has been submitted before the total
    // is read behind it.
    std::vector<std::jthread> senders;
    for (int& next : expected) {
      senders.emplace_back([&] {
        for (int item = 0; item < kItems; ++item) {
          const auto check = [&, item] {
            // Each sender has its own slot and must see 0, 1, 2 and so on, whichever route an item
            // took. The plain increments need no lock because the serial queue runs one item at a
            // time.
            EXPECT_EQ(next++, item);
            ++total;
          };
          // Of every seven items, three go by async, two by runNowOrAsync and two by sync: item 9
          // leaves 2 and goes by async, item 12 leaves 5 and goes by sync.
          if (item % 7 < 3) {
            queue->async(check);
          } else if (item % 7 < 5) {
            queue->runNowOrAsync(check);
          } else {
            queue->sync(check);
          }
        }
      });
    }
  }
  EXPECT_EQ(queue->sync([&] { return total; }), 4 * kItems);
}

TEST(Queue, RunNowOrAsyncRunsAtOnceOnlyOnAnIdleSerialQueue) {
  const auto queue = Queue::serial("now or later");
  const auto caller = std::this_thread::get_id();
  std::thread::id ranOn;
  queue->runNowOrAsync([&] { ranOn = std::this_thread::get_id(); });
  EXPECT_EQ(ranOn, caller);

  // Behind an item that is running, whether on this thread or on another, and behind its line.
  const test::Inbox<std::string> steps;
  queue->sync([&] {
    queue->runNowOrAsync([steps] { steps.put("inside"); });
    steps.put("outer");
  });
  const auto release = std::make_shared<std::latch>(1);
  queue->async([release, steps] {
    release->wait();
    steps.put("blocked");
  });
  queue->async([steps] { steps.put("queued"); });
  queue->runNowOrAsync([steps] { steps.put("later"); });
  release->count_down();
  for (const char* step : {"outer", "inside", "blocked", "queued", "later"}) {
    EXPECT_EQ(steps.take(), step);
  }

  const test::Inbox<std::thread::id> concurrent;
  Queue::concurrent()->runNowOrAsync([concurrent] { concurrent.put(std::this_thread::get_id()); });
  EXPECT_NE(concurrent.take(), caller);
}

TEST(Queue, BlockedItemsStarveNobody) {
  constexpr int kBlocked = 100;
  // The latch opens only when all 100 items have arrived, so 100 threads must be blocked at the
  // same time. Each serial item needs a queue of its own, since on a shared one the first would
  // hold up the rest for good.
  const auto everyone = std::make_shared<std::latch>(kBlocked);
  const test::Inbox<bool> released;
  for (int item = 0; item < kBlocked; ++item) {
    (item % 2 == 0 ? Queue::serial("blocked") : Queue::concurrent())->async([=] {
      everyone->arrive_and_wait();
      released.put(true);
    });
  }
  for (int item = 0; item < kBlocked; ++item) {
    released.take();
  }
}

TEST(Queue, ABurstOfShortItemsSharesAFewThreads) {
  constexpr int kItems = 20000;
  const test::Inbox<pid_t> ran;
  for (int item = 0; item < kItems; ++item) {
    Queue::concurrent()->async([ran] { ran.put(gettid()); });
  }
  std::set<pid_t> threads;
  for (int item = 0; item < kItems; ++item) {
    threads.insert(ran.take());
  }
  // On an overloaded machine a worker that is not scheduled looks blocked, hence the margin.
  EXPECT_LT(threads.size(), 200U);
}

TEST(Queue, WhatAnItemHoldsMayUseTheQueueAsItGoes) {
  const test::Inbox<std::string> steps;
  auto queue = Queue::serial("short-lived");
  queue->sync([&] {
    // The raw pointer keeps the item from holding a reference to the queue it waits in.
    Ref<void> held(nullptr, [steps, queue = queue.get()](void*) {
      steps.put("let go");
      queue->async([steps] { steps.put("last"); });
    });
    // This item only owns the held object, whose deleter runs when the item is destroyed. That has
    // to happen before the next item starts, and the step it adds then lines up last.
    queue->async([held = std::move(held)] {});
    queue->async(nullptr);
    queue->async([steps] { steps.put("next"); });
    // Drops the test's reference while the sync is still running, so the queue must stay alive
    // until its line is empty.
    queue.reset();
  });
  for (const char* step : {"let go", "next", "last"}) {
    EXPECT_EQ(steps.take(), step);
  }
}

TEST(Queue, WorkersAreNamedAndLeaveSignalsToTheHost) {
  const test::Inbox<sigset_t> masks;
  Queue::concurrent()->async([masks] {
    sigset_t mask;
    // With a null set the call changes nothing and only reports the current mask.
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    masks.put(mask);
  });
  sigset_t mask = masks.take();
  EXPECT_TRUE(sigismember(&mask, SIGTERM) && sigismember(&mask, SIGPIPE));
  // A thread's own memory fault raises SIGSEGV; were it blocked, the kernel would end the process
  // without calling the host's handler.
  EXPECT_FALSE(sigismember(&mask, SIGSEGV));
  EXPECT_EQ(libraryThreadCount(), 1);

  // Starting a worker must not leave signals blocked on the thread that submitted the item.
  pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  EXPECT_FALSE(sigismember(&mask, SIGTERM));
}

TEST(Queue, SurvivesAShortageOfThreads) {
  const test::Inbox<std::string> steps;
  const test::Inbox<bool> gate;
  Queue::serial("busy")->async([=] {
    steps.put("blocking");
    gate.take();
  });
  // Makes sure a worker is already running before new threads become impossible.
  steps.take();

  // No address space has room for a stack of 2^60 bytes, so thread creation fails from here on;
  // the probe confirms it.
  setDefaultStackSize(std::size_t{1} << 60);
  ASSERT_FALSE(startThread("probe", [] {}));
  Queue::serial("waiting")->async([steps] { steps.put("ran"); });
  // The one worker is still blocked at the gate. Once it is let through, it has to pick up the
  // waiting item itself.
  EXPECT_TRUE(steps.empty());
  gate.put(true);
  EXPECT_EQ(steps.take(), "ran");
}

TEST(QueueDeathTest, BrokenPreconditionsNameTheQueue) {
  const auto queue = Queue::serial("the.label");
  EXPECT_DEATH(queue->assertCurrent(), "the.label");
  EXPECT_DEATH(queue->sync([&] { queue->assertNotCurrent(); }), "the.label");
  // The outermost sync still holds the queue beneath the one in between, so waiting for it again
  // would be a deadlock; the process has to die with the label instead.
  EXPECT_DEATH(queue->sync([&] { Queue::serial("between")->sync([&] { queue->sync([] {}); }); }),
               "the.label");
}

// Each item schedules its successor and carries a reference to the queue, so the work never runs
// dry.
void keepBusy(const Ref<Queue>& queue) {
  queue->after(1us, [queue] { keepBusy(queue); });
}

TEST(QueueDeathTest, TheProcessMayExitWithWorkInFlight) {
  const auto exitWhileBusy = [] {
    const test::Inbox<bool> started;
    keepBusy(Queue::serial("busy"));
    Queue::concurrent()->after(1ms, [started] {
      started.put(true);
      pause();
    });
    // Exit begins only when one worker sits in pause() and the other queue keeps rescheduling
    // itself; neither may hang or crash it.
    started.take();
    std::exit(0);
  };
  EXPECT_EXIT(exitWhileBusy(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace orvane
