#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orvane/platform/object/class_list.h"
#include "orvane/platform/queue/queue.h"
#include "platform/archive/encoded.h"
#include "platform/system/descriptor.h"

namespace orvane {

/// Reads a persisted-state file: the archive of `{"policyVersion": text, "state": {key: value}}`.
/// It is used on the queue it was given, and checks that.
class BrindlePersistedState {
 public:
  static constexpr std::string_view kPolicyVersionKey = "policyVersion";
  static constexpr std::string_view kStateKey = "state";

  /// Null without a queue or a path. Why a load failed is logged at info level with
  /// `issuingDefaultLevelLogging`, else at debug level.
  static Ref<BrindlePersistedState> initWithDispatchQueue(Ref<Queue> queue,
                                                          std::string persistencePath,
                                                          std::string policyVersion,
                                                          bool issuingDefaultLevelLogging = true);

  /// False when the file cannot be read, is damaged or is of another policy version.
  bool loadPersistedState();
  /// The same from a file that is already open, whatever the path has come to name since.
  bool loadPersistedState(const Descriptor& file);

  /// The record under `key` when it is a T or of a subclass.
  template <class T>
  Ref<T> secureCodedObjectForKey(std::string_view key) const {
    return decode(key, classes<T>()).template object<T>();
  }

 private:
  Value decode(std::string_view key, const ClassList& allowed) const;
  bool load(const std::optional<Data>& content, Ref<Error> error);

  Ref<Queue> queue_;
  std::string path_;
  std::string policyVersion_;
  bool issuesDefaultLevelLogging_ = true;
  Encoded state_;
};

}  // namespace orvane
