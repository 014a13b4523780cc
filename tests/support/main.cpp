#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// The library keeps process-wide state that is never reset, so CTest starts one process for each
// test, and each process gets a root of its own.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);

  std::string root = std::filesystem::temp_directory_path() / "orvane-XXXXXX";
  if (mkdtemp(root.data()) == nullptr) {
    std::perror("mkdtemp");
    return EXIT_FAILURE;
  }
  setenv("ORVANE_ROOT", root.c_str(), 1);

  const int result = RUN_ALL_TESTS();

  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return result;
}
