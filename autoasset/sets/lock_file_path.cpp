/*
 * Builds the path of a set's lock file and tells which names may be part of it. lockFilePath
 * checks nothing itself, so callers with names from elsewhere go through areSafeNames or
 * refuseUnsafeNames first.
 */
#include "autoasset/sets/lock_file_path.h"

#include "catalogue/support/paths.h"
#include "orvane/autoasset/records/error.h"
#include "orvane/platform/object/format.h"
#include "platform/object/text.h"

namespace orvane::sets {
namespace {

OptionalString normalizedComponent(const OptionalString& component) {
  if (!component) {
    return std::nullopt;
  }
  // Slashes are among the replaced characters, so "a/b" becomes "a_b" and stays one folder. Dots
  // are kept, which is why isSafeFolderName has to refuse "." and "..".
  return replacingCharacters(*component, R"(:;,/\?~%*|"<>[](){})", "_");
}

}  // namespace

std::string lockFilePath(const SetName& set, const OptionalString& instance) {
  // Domain "d" and set "s" without an instance end in
  // d/s/shared_locks/atomic_instance_latest.locker. The instance is not normalized, unlike the two
  // folder names, so areSafeNames tests it with isSafeInFileName.
  return formatText("%@/%@/%@/%@/%@_%@.%@", getRepositoryPath("/System/Library/DavodiD2/locks"),
                    normalizedComponent(set.clientDomainName),
                    normalizedComponent(set.assetSetIdentifier), "shared_locks", "atomic_instance",
                    instance.value_or("latest"), "locker");
}

bool isSafeFolderName(const OptionalString& name) {
  // A NUL is refused because system calls take a path as a C string, which would end there.
  return !name || (*name != "." && *name != ".." && name->find('\0') == std::string::npos);
}

bool areSafeNames(const SetName& set, const OptionalString& instance) {
  return isSafeFolderName(set.clientDomainName) && isSafeFolderName(set.assetSetIdentifier) &&
         (!instance || isSafeInFileName(*instance));
}

Ref<Error> refuseUnsafeNames(const char* operation, const SetName& set,
                             const OptionalString& instance) {
  if (areSafeNames(set, instance)) {
    return nullptr;
  }
  return ZVAutoAssetError::buildError(ZVAutoAssetErrorInvalidValue, operation, nullptr,
                                      kUnsafeNameDescription);
}

}  // namespace orvane::sets
