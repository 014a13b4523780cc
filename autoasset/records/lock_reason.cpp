/*
 * Holds who took a lock and why, as two optional strings that can be printed, put in a dictionary,
 * copied and coded.
 */
#include "orvane/autoasset/records/lock_reason.h"

#include <utility>

#include "orvane/platform/object/format.h"

namespace orvane {

Ref<ZVAutoAssetLockReason> ZVAutoAssetLockReason::initForClientName(OptionalString clientName,
                                                                    OptionalString lockReason) {
  auto reason = std::make_shared<ZVAutoAssetLockReason>();
  reason->autoAssetClientName = std::move(clientName);
  reason->lockReason = std::move(lockReason);
  return reason;
}

// Makes a new object through the copy constructor, so assigning a field of the copy leaves this
// one as it was.
Ref<ZVAutoAssetLockReason> ZVAutoAssetLockReason::copy() const {
  return std::make_shared<ZVAutoAssetLockReason>(*this);
}

std::string ZVAutoAssetLockReason::summary() const {
  return formatText("client:%@|reason:%@", autoAssetClientName, lockReason);
}

Dictionary ZVAutoAssetLockReason::newSummaryDictionary() const {
  return {{"autoAssetClientName", autoAssetClientName}, {"lockReason", lockReason}};
}

// The keys match those of newSummaryDictionary(), but are written out separately in both places.
void ZVAutoAssetLockReason::code(Coder& coder) {
  coder.field("autoAssetClientName", autoAssetClientName);
  coder.field("lockReason", lockReason);
}

}  // namespace orvane
