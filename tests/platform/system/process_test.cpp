/*
 * Compares the process helpers with /proc/self/exe, and checks how ORVANE_ROOT goes in front of
 * fixed paths.
 */
#include "platform/system/process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/system/root.h"

namespace orvane {
namespace {

TEST(Process, KnowsItsProgram) {
  const auto program = std::filesystem::canonical("/proc/self/exe");
  EXPECT_EQ(processName(), program.filename());
  EXPECT_EQ(libraryFolder(), program.parent_path());
}

TEST(Root, GoesInFrontOfFixedPathsOnlyWhenSet) {
  setenv("ORVANE_ROOT", "/some/root/", 1);
  EXPECT_TRUE(hasRootOverride());
  // The slash at the end of the root must not be doubled.
  EXPECT_EQ(rootedPath("/run/orvane"), "/some/root/run/orvane");

  // A variable that is set but empty counts as no override.
  setenv("ORVANE_ROOT", "", 1);
  EXPECT_FALSE(hasRootOverride());
  unsetenv("ORVANE_ROOT");
  EXPECT_EQ(rootedPath("/run/orvane"), "/run/orvane");
}

}  // namespace
}  // namespace orvane
