#include "platform/system/process.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cerrno>

#include "platform/object/text.h"
#include "platform/system/files.h"

namespace orvane {
namespace {

const char* fileOfThisCode() {
  static constexpr char kAnchor = 0;
  Dl_info info;
  link_map* object = nullptr;
  const bool isKnown =
      dladdr1(&kAnchor, &info, reinterpret_cast<void**>(&object), RTLD_DL_LINKMAP) != 0;
  // The loader keeps no name for the program itself.
  return isKnown && object->l_name[0] != '\0' ? object->l_name : "/proc/self/exe";
}

}  // namespace

const std::string& processName() {
  static const auto& name = *new std::string(repairedUtf8(program_invocation_short_name));
  return name;
}

std::int64_t processIdentifier() {
  static const std::int64_t identifier = getpid();
  return identifier;
}

std::string libraryFolder() {
  const char* file = fileOfThisCode();
  const std::string path = realPath(file).value_or(file);
  const std::string folder = path.substr(0, path.rfind('/'));
  return folder.empty() ? "/" : folder;
}

}  // namespace orvane
