/*
 * Wraps a state and its policy version in one dictionary, archives it and replaces the file with
 * the result. The first step that fails ends the work and returns false.
 */
#include "standin/persisted_state.h"

#include "orvane/platform/archive/archive.h"
#include "platform/brindle/persisted_state.h"
#include "platform/system/files.h"

namespace orvane::standin {

bool writePersistedState(const std::string& path, std::string_view policyVersion,
                         const Dictionary& state, Ref<Error>* error) {
  const Dictionary root{{BrindlePersistedState::kPolicyVersionKey, policyVersion},
                        {BrindlePersistedState::kStateKey, state}};
  const std::optional<Data> content = archive(root, error);
  // The dot covers a path without a slash: "a/b" gives "a/.", and "b" gives ".", the current
  // folder.
  const std::string folder = path.substr(0, path.rfind('/') + 1) + ".";
  return content && createDirectories(folder, error) && replaceFile(path, *content, error);
}

}  // namespace orvane::standin
