#pragma once

#include <sys/types.h>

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

  /// One request and its reply on a Unix stream socket: a send and a receive at either end.
  void bareRoundTrip() const;

 private:
  int socket_ = -1;
  pid_t identifier_ = -1;
  ReplySizes replySizes_{};
};

}  // namespace orvane::bench
