#include "platform/ipc/io_thread.h"

#include <sys/epoll.h>
#include <sys/timerfd.h>

#include <array>
#include <cerrno>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/queue/thread.h"

namespace orvane {
namespace {

/// The kernel knows a watch by a key that is never used again, so an event that was fetched just
/// before its watch went cannot reach freed memory or the next owner of the descriptor.
class IoThread {
 public:
  static IoThread& shared() {
    static auto& thread = *new IoThread;
    return thread;
  }

  /// None, with errno set, on failure.
  std::optional<std::uint64_t> add(int socket, SocketWatch::Callback callback) {
    const std::lock_guard lock(mutex_);
    const std::uint64_t key = ++lastKey_;
    if (!ensureRunning() || !control(EPOLL_CTL_ADD, socket, key, EPOLLIN)) {
      return std::nullopt;
    }
    callbacks_.emplace(key, std::make_shared<SocketWatch::Callback>(std::move(callback)));
    return key;
  }

  void change(int socket, std::uint64_t key, SocketWatch::Events events) {
    // A hang-up is reported whether it is asked for or not. While the input is someone else's to
    // read, only an edge trigger keeps the thread from spinning on it.
    control(EPOLL_CTL_MOD, socket, key,
            (events.input ? EPOLLIN : EPOLLET) | (events.output ? EPOLLOUT : 0U));
  }

  void remove(int socket, std::uint64_t key) {
    const std::lock_guard lock(mutex_);
    control(EPOLL_CTL_DEL, socket, key, 0);
    callbacks_.erase(key);
  }

  void remind(std::uint64_t key) {
    const std::lock_guard lock(mutex_);
    if (reminders_.empty()) {
      setTimer(SocketWatch::kReminderDelay);
    }
    reminders_.push_back(key);
  }

 private:
  static constexpr std::uint64_t kTimerKey = 0;

  bool ensureRunning() {
    if (epoll_.isOpen()) {
      return true;
    }
    Descriptor epoll(epoll_create1(EPOLL_CLOEXEC));
    Descriptor timer(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC));
    epoll_event expiry{.events = EPOLLIN | EPOLLET, .data = {.u64 = kTimerKey}};
    if (!epoll.isOpen() || !timer.isOpen() ||
        epoll_ctl(epoll.number(), EPOLL_CTL_ADD, timer.number(), &expiry) != 0) {
      return false;
    }
    if (!startThread("orvane.io", [this, number = epoll.number()] { run(number); })) {
      errno = EAGAIN;
      return false;
    }
    epoll_ = std::move(epoll);
    timer_ = std::move(timer);
    return true;
  }

  /// `delay` is less than a second. Setting the timer clears its last expiry, so it is never read.
  void setTimer(std::chrono::nanoseconds delay) {
    const itimerspec once{.it_value = {.tv_nsec = delay.count()}};
    timerfd_settime(timer_.number(), 0, &once, nullptr);
  }

  bool control(int operation, int socket, std::uint64_t key, std::uint32_t events) {
    epoll_event event{.events = events, .data = {.u64 = key}};
    return epoll_ctl(epoll_.number(), operation, socket, &event) == 0;
  }

  void run(int epoll) {
    std::array<epoll_event, 16> events{};
    while (true) {
      const int count = epoll_wait(epoll, events.data(), events.size(), -1);
      if (count < 0 && errno != EINTR) {
        return;  // The host has closed a descriptor that is not its own.
      }
      for (int i = 0; i < count; ++i) {
        if (events[i].data.u64 == kTimerKey) {
          callReminders();
        } else {
          call(events[i].data.u64,
               {.input = (events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) != 0,
                .output = (events[i].events & EPOLLOUT) != 0});
        }
      }
    }
  }

  void callReminders() {
    std::unique_lock lock(mutex_);
    const std::vector<std::uint64_t> due = std::exchange(reminders_, {});
    lock.unlock();
    for (const std::uint64_t key : due) {
      call(key, {});
    }
  }

  void call(std::uint64_t key, SocketWatch::Events ready) {
    if (const auto callback = find(key)) {
      (*callback)(ready);
    }
  }

  std::shared_ptr<SocketWatch::Callback> find(std::uint64_t key) {
    const std::lock_guard lock(mutex_);
    const auto found = callbacks_.find(key);
    return found != callbacks_.end() ? found->second : nullptr;
  }

  std::mutex mutex_;
  /// Both are set before the first watch exists, and never changed after.
  Descriptor epoll_;
  Descriptor timer_;
  std::uint64_t lastKey_ = kTimerKey;
  /// The timer runs while there are any.
  std::vector<std::uint64_t> reminders_;
  std::map<std::uint64_t, std::shared_ptr<SocketWatch::Callback>> callbacks_;
};

}  // namespace

std::unique_ptr<SocketWatch> SocketWatch::start(const Descriptor& socket, Callback callback,
                                                Ref<Error>* error) {
  const auto key = IoThread::shared().add(socket.number(), std::move(callback));
  if (!key) {
    setOut(error, Error::fromErrno(errno, "cannot watch the socket"));
    return nullptr;
  }
  return std::unique_ptr<SocketWatch>(new SocketWatch(socket.number(), *key));
}

SocketWatch::~SocketWatch() { IoThread::shared().remove(socket_, key_); }

void SocketWatch::watchFor(Events events) {
  if (std::exchange(events_, events) != events) {
    IoThread::shared().change(socket_, key_, events);
  }
}

void SocketWatch::remind() const { IoThread::shared().remind(key_); }

}  // namespace orvane
