// Joins a target to libFuzzer. The first folder on the command line is the corpus, and receives the
// target's seeds; a file on the command line is an input to replay.

#include "tests/fuzz/harness.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>

#include "orvane/platform/object/format.h"
#include "platform/log/sink.h"
#include "platform/system/files.h"

namespace orvane::fuzz {
namespace {

namespace fs = std::filesystem;

/// Inputs hold paths beneath the root. Reaching it through a fixed descriptor keeps them valid from
/// one run to the next.
constexpr int kRootDescriptor = 200;

void makeRoot() {
  static auto& path = *new std::string(fs::temp_directory_path() / "orvane-XXXXXX");
  require(mkdtemp(path.data()) != nullptr, "a temporary folder can be made");
  std::atexit([] { fs::remove_all(path); });

  const Descriptor folder(open(path.c_str(), O_PATH | O_CLOEXEC));
  require(dup2(folder.number(), kRootDescriptor) == kRootDescriptor, "the root can be opened");
  setenv("ORVANE_ROOT", formatText("/proc/self/fd/%d", kRootDescriptor).c_str(), 1);
}

void initialize(std::span<char*> arguments) {
  makeRoot();
  setLogSink(LogLevel::kDebug, [](const LogRecord& /*record*/) {});

  const std::vector<Data> seeds = prepare();
  const auto corpus =
      std::ranges::find_if(arguments, [](const char* path) { return fs::is_directory(path); });
  for (std::size_t index = 0; corpus != arguments.end() && index < seeds.size(); ++index) {
    require(replaceFile(formatText("%s/seed-%lu", *corpus, index), seeds[index]),
            "the corpus can be written to");
  }
}

}  // namespace

void require(bool holds, const char* expectation) {
  if (!holds) {
    std::fprintf(stderr, "ERROR: expected that %s\n", expectation);
    std::abort();
  }
}

#pragma GCC visibility push(default)
extern "C" {

int LLVMFuzzerInitialize(const int* count, char*** arguments) {
  initialize({*arguments, static_cast<std::size_t>(*count)});
  return 0;
}

std::size_t LLVMFuzzerCustomMutator(char* bytes, std::size_t size, std::size_t capacity,
                                    unsigned seed) {
  Random random(seed);
  return mutate({bytes, size}, random).copy(bytes, capacity);
}

int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  run(Data(std::span(bytes, size)));
  return 0;
}

}  // extern "C"
#pragma GCC visibility pop

}  // namespace orvane::fuzz
