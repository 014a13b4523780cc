// orvane-standin: serves the fixture in place of the daemon, beneath ORVANE_ROOT.
//
// It writes the line "listening" once clients can connect. It ends with its standard input, so it
// does not outlive whoever holds the other end.

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/system/root.h"
#include "standin/fixture_services.h"

int main() try {
  if (!orvane::hasRootOverride()) {
    std::fputs("orvane-standin: set ORVANE_ROOT to a folder that it may fill\n", stderr);
    return EXIT_FAILURE;
  }
  const orvane::standin::FixtureServices services;
  std::puts("listening");
  std::fflush(stdout);
  while (std::getchar() != EOF) {
  }
  return EXIT_SUCCESS;
} catch (const std::exception& failure) {
  std::fprintf(stderr, "orvane-standin: %s\n", failure.what());
  return EXIT_FAILURE;
}
