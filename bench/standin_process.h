#pragma once

#include <sys/types.h>
#include <sys/un.h>

#include <ctime>
#include <future>
#include <thread>
#include <vector>

#include "bench/workload.h"

namespace orvane::bench {

/// Keeps the calling thread, and the threads and processes that it starts, on one processor.
void runOnProcessor(int processor);

/// The stand-in, serving on `processor` for as long as this exists.
class StandInProcess {
 public:
  explicit StandInProcess(int processor);
  StandInProcess(const StandInProcess&) = delete;
  StandInProcess& operator=(const StandInProcess&) = delete;
  ~StandInProcess();

  const ReplySizes& replySizes() const { return replySizes_; }

  /// All the processor time that the stand-in has taken, in nanoseconds.
  double processorTime() const;

 private:
  friend class BareExchanges;

  int socket_ = -1;
  pid_t identifier_ = -1;
  clockid_t clock_{};
  ReplySizes replySizes_{};
};

/// The socket on which a row replays the library's requests to one service: connected at the first
/// replay and kept until the row ends, so that the service sets up and tears down no connection
/// while another side is timed.
class ReplaySocket {
 public:
  ReplaySocket() = default;
  ReplaySocket(const ReplaySocket&) = delete;
  ReplaySocket& operator=(const ReplaySocket&) = delete;
  ~ReplaySocket();

 private:
  friend class BareExchanges;

  /// Throws if it cannot connect.
  int connectedTo(const sockaddr_un& address);

  int socket_ = -1;
};

/// Requests and replies of the sizes of the library's last exchange of a kind, on the Unix stream
/// socket to the stand-in, with none of the library's work or the stand-in's. They must be made
/// exactly as ordered, and one object at a time, from one thread.
///
/// Replayed, the requests are the library's last of the kind, sent as bytes on a socket of their
/// own to the service that answered it, which serves them as it served the library's: all of the
/// stand-in's work, and none of the library's.
class BareExchanges {
 public:
  /// Throws if the stand-in has not yet seen an exchange of the kind.
  BareExchanges(const StandInProcess& standIn, BareOrder order);
  /// A replay on `socket`, which must outlive it. Throws also if it cannot connect.
  BareExchanges(const StandInProcess& standIn, BareOrder order, ReplaySocket& socket);
  BareExchanges(const BareExchanges&) = delete;
  BareExchanges& operator=(const BareExchanges&) = delete;
  ~BareExchanges();

  const FrameSizes& sizes() const { return sizes_; }

  /// For an order one after another: a send and a receive at either end.
  void roundTrip();
  /// For an order in flight together: sends all the requests, and returns once another thread has
  /// received all the replies, reading as much as has come up to 64 KiB at a time.
  void pipeline();

 private:
  BareExchanges(const StandInProcess& standIn, BareOrder order, ReplaySocket* replay);

  void receiveReplies();

  /// The stand-in's socket, or for a replay the service's.
  int socket_;
  const BareOrder order_;
  FrameSizes sizes_{};
  std::vector<char> requests_;
  std::vector<char> replies_;
  std::promise<void> received_;
  std::thread reader_;
};

}  // namespace orvane::bench
