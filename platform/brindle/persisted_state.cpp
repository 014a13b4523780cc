/*
 * Loads an archive from a path or an open descriptor, checks its policy version and keeps its
 * state dictionary in encoded form. Records are decoded one at a time when they are asked for,
 * with the classes the caller names. A load has to succeed before there is anything to find, and
 * each new load replaces what the last one left. Loading and decoding both assert the queue.
 */
#include "platform/brindle/persisted_state.h"

#include <utility>

#include "platform/brindle/support.h"
#include "platform/system/files.h"

namespace orvane {

Ref<BrindlePersistedState> BrindlePersistedState::initWithDispatchQueue(
    Ref<Queue> queue, std::string persistencePath, std::string policyVersion,
    bool issuingDefaultLevelLogging) {
  if (queue == nullptr || persistencePath.empty()) {
    return nullptr;
  }
  auto reader = std::make_shared<BrindlePersistedState>();
  reader->queue_ = std::move(queue);
  reader->path_ = std::move(persistencePath);
  reader->policyVersion_ = std::move(policyVersion);
  reader->issuesDefaultLevelLogging_ = issuingDefaultLevelLogging;
  return reader;
}

bool BrindlePersistedState::loadPersistedState() {
  Ref<Error> error;
  const std::optional<Data> content = readFile(path_, &error);
  return load(content, std::move(error));
}

bool BrindlePersistedState::loadPersistedState(const Descriptor& file) {
  Ref<Error> error;
  const std::optional<Data> content = readFile(file, &error);
  return load(content, std::move(error));
}

// Decodes from the encoded state at each call and keeps no result, so asking twice does the work
// twice.
Value BrindlePersistedState::decode(std::string_view key, const ClassList& allowed) const {
  queue_->assertCurrent();
  return state_.entry(key).decode(allowed);
}

bool BrindlePersistedState::load(const std::optional<Data>& content, Ref<Error> error) {
  queue_->assertCurrent();
  // Cleared before anything can fail, so a failed load leaves no records of an earlier one behind.
  state_ = {};
  const auto fail = [this](std::string_view reason) {
    ORVANE_LOG(Brindle::sharedCore().log(),
               issuesDefaultLevelLogging_ ? LogLevel::kInfo : LogLevel::kDebug,
               "Unable to load persisted state from %{public}@: %{public}@", path_, reason);
    return false;
  };

  const std::optional<Encoded> root = content ? Encoded::open(*content, &error) : std::nullopt;
  if (!root) {
    // The reason comes from whichever step failed: reading the file, or opening its bytes as an
    // archive.
    return fail(error->localizedDescription());
  }
  const Value version = root->entry(kPolicyVersionKey).decode(classes<std::string>());
  // A version that is missing or is not text yields no string, which differs even from an empty
  // policyVersion_. The match is exact: "1.0" does not load where "1" is expected.
  if (version.string() != policyVersion_) {
    return fail(formatText("policy version %@ is not %@", version, policyVersion_));
  }
  Encoded state = root->entry(kStateKey);
  if (state.kind() != Value::Kind::kDictionary) {
    return fail("it holds no state");
  }
  // Set only after both checks have passed, so state_ is either empty or a dictionary of the right
  // version.
  state_ = std::move(state);
  return true;
}

}  // namespace orvane
