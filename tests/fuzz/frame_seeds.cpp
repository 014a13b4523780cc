// Writes the frames of real exchanges between the library's clients and the stand-in's services,
// one file for each call, into a folder: the corpus from which the frame target starts. Each frame
// is what the library's encoder makes of a message as it is sent today, so the seeds keep in step
// with the code.
//
//   frame_seeds <folder>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/sink.h"
#include "platform/system/files.h"
#include "tests/fuzz/client_calls.h"
#include "tests/fuzz/samples.h"

namespace orvane::fuzz {
namespace {

namespace fs = std::filesystem;

Data streamOf(const std::vector<Frame>& frames) {
  std::vector<std::uint8_t> stream;
  for (const auto& [kind, serial, message] : frames) {
    const auto bytes = encodeFrame(kind, serial, message.decodeEntries(everyClass())).value();
    stream.insert(stream.end(), bytes.begin(), bytes.end());
  }
  return Data(std::move(stream));
}

/// "set lock" is written to "real-set-lock".
std::string fileName(std::string name) {
  std::ranges::replace(name, ' ', '-');
  return "real-" + name;
}

bool writeSeeds(const fs::path& folder) {
  for (const auto* calls : {&autoAssetCalls(), &otherCalls()}) {
    for (const ClientCall& call : *calls) {
      if (!replaceFile(folder / fileName(call.name), streamOf(framesOf(call)))) {
        std::fprintf(stderr, "frame_seeds: cannot write to %s\n", folder.c_str());
        return false;
      }
    }
  }
  return true;
}

}  // namespace
}  // namespace orvane::fuzz

int main(int count, char** arguments) {
  using namespace orvane;
  namespace fs = std::filesystem;
  if (count != 2) {
    std::fprintf(stderr, "usage: frame_seeds <folder>\n");
    return 2;
  }
  std::string root = fs::temp_directory_path() / "orvane-seeds-XXXXXX";
  if (mkdtemp(root.data()) == nullptr) {
    std::perror("frame_seeds: a temporary folder");
    return 1;
  }
  setenv("ORVANE_ROOT", root.c_str(), 1);
  setLogSink(LogLevel::kError, [](const LogRecord& /*record*/) {});

  fs::create_directories(arguments[1]);
  const bool isWritten = fuzz::writeSeeds(arguments[1]);
  fs::remove_all(root);
  return isWritten ? 0 : 1;
}
