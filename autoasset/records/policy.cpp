#include "orvane/autoasset/records/policy.h"

#include <algorithm>
#include <array>

#include "orvane/platform/object/format.h"
#include "platform/object/text.h"

namespace orvane {
namespace {

std::string flagsText(const ZVAutoAssetPolicy& policy) {
  const std::array flags{policy.interestAcrossTermination, policy.lockAcrossTermination,
                         policy.lockAcrossReboot, policy.lockAcrossOTAUpdate,
                         policy.lockInhibitsEmergencyRemoval};
  if (std::ranges::find(flags, !flags.front()) == flags.end()) {
    return formatText("allOtherBool:%@", yOrN(flags.front()));
  }
  return formatText(
      "interestAcrossTerm:%@|lock(AcrossTerm:%@|AcrossReboot:%@|AcrossOTA:%@|InhibitsRemoval:%@)",
      yOrN(flags[0]), yOrN(flags[1]), yOrN(flags[2]), yOrN(flags[3]), yOrN(flags[4]));
}

}  // namespace

Ref<ZVAutoAssetPolicy> ZVAutoAssetPolicy::init() { return std::make_shared<ZVAutoAssetPolicy>(); }

std::string ZVAutoAssetPolicy::summary() const {
  return formatText("user:%@|waitNewestSecs:%ld|%@|unlockAfterSecs:%ld|preventGCSecs:%ld%@",
                    yOrN(userInitiated), waitForNewestSecs, flagsText(*this), unlockAfterUsageSecs,
                    preventGarbageCollectionSecs, additionalPolicyControl ? "(w/additional)" : "");
}

std::string ZVAutoAssetPolicy::description() const {
  return additionalPolicyControl
             ? formatText("%@|additional:\n%@", summary(), additionalPolicyControl)
             : summary();
}

Dictionary ZVAutoAssetPolicy::newSummaryDictionary() const {
  return {
      {"userInitiated", yesOrNo(userInitiated)},
      {"waitForNewestSecs", waitForNewestSecs},
      {"interestAcrossTermination", yesOrNo(interestAcrossTermination)},
      {"lockAcrossTermination", yesOrNo(lockAcrossTermination)},
      {"lockAcrossReboot", yesOrNo(lockAcrossReboot)},
      {"lockAcrossOTAUpdate", yesOrNo(lockAcrossOTAUpdate)},
      {"lockInhibitsEmergencyRemoval", yesOrNo(lockInhibitsEmergencyRemoval)},
      {"unlockAfterUsageSecs", unlockAfterUsageSecs},
      {"preventGarbageCollectionSecs", preventGarbageCollectionSecs},
      {"additionalPolicyControl", yesOrNo(additionalPolicyControl.has_value())},
  };
}

void ZVAutoAssetPolicy::code(Coder& coder) {
  coder.field("userInitiated", userInitiated);
  coder.field("waitForNewestSecs", waitForNewestSecs);
  coder.field("interestAcrossTermination", interestAcrossTermination);
  coder.field("lockAcrossTermination", lockAcrossTermination);
  coder.field("lockAcrossReboot", lockAcrossReboot);
  coder.field("lockAcrossOTAUpdate", lockAcrossOTAUpdate);
  coder.field("lockInhibitsEmergencyRemoval", lockInhibitsEmergencyRemoval);
  coder.field("unlockAfterUsageSecs", unlockAfterUsageSecs);
  coder.field("preventGarbageCollectionSecs", preventGarbageCollectionSecs);
  coder.field("additionalPolicyControl", additionalPolicyControl, attributeClasses());
}

}  // namespace orvane
