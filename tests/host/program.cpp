// host_program <scenario>: loads the shared library, which it is not linked with. See
// host_test.cpp.

#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "tests/host/plugin.h"
#include "tests/support/census.h"

namespace orvane::test {
namespace {

void require(bool holds, const char* complaint) {
  if (!holds) {
    std::fprintf(stderr, "host_program: %s\n", complaint);
    std::_Exit(EXIT_FAILURE);
  }
}

void* load(const char* path) {
  void* handle = dlopen(path, RTLD_NOW);
  require(handle != nullptr, dlerror());
  return handle;
}

bool isLoaded(const char* path) { return dlopen(path, RTLD_NOW | RTLD_NOLOAD) != nullptr; }

void* loadLibrary() {
  require(!isLoaded(ORVANE_LIBRARY), "the library was loaded already");
  const auto threads = countThreads();
  const auto descriptors = countDescriptors();
  void* library = load(ORVANE_LIBRARY);
  require(countThreads() == threads, "loading has started a thread");
  require(countDescriptors() == descriptors, "loading has opened a descriptor");
  return library;
}

/// Returns when the test, by closing the input, says that the requests have arrived.
void putRequestsInFlight(const Plugin& plugin) {
  plugin.startRequests();
  std::thread(plugin.controlStatistics, false, nullptr).detach();
  std::thread(plugin.assetSetDescriptorInfo, "instance", nullptr).detach();
  std::getchar();
}

/// Asks the test to hang up, by closing the output, and waits until the library has noticed.
void outliveRequests() {
  const auto descriptorsWithoutSockets = countDescriptors() - kChannelCount;
  require(std::freopen("/dev/null", "w", stdout) != nullptr, "cannot close the output");
  while (countDescriptors() > descriptorsWithoutSockets) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void run(std::string_view scenario) {
  if (scenario == "linger") {
    // Before loading, so that it runs after any destructor of the library's.
    std::atexit(outliveRequests);
  }
  void* library = loadLibrary();
  if (scenario == "load") {
    return;
  }

  void* module = load(ORVANE_PLUGIN);
  const auto& plugin = *static_cast<const Plugin*>(dlsym(module, "kPlugin"));
  if (scenario == "nest") {
    plugin.nestRequests();
    return;
  }
  putRequestsInFlight(plugin);
  if (scenario == "unload") {
    require(dlclose(module) == 0 && dlclose(library) == 0 && !isLoaded(ORVANE_PLUGIN),
            "cannot unload");
    outliveRequests();
  }
}

}  // namespace
}  // namespace orvane::test

int main(int argc, char** argv) { orvane::test::run(argc == 2 ? argv[1] : "load"); }

// The leak checker of g++ 12 guesses the size of a loaded library's thread-local storage from its
// address, and crashes when it guesses wrong.
// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming)
extern "C" ORVANE_EXPORT const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
