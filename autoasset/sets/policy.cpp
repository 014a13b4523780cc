/*
 * Turns a set policy into log text and passes its fields to a coder. summary() prints
 * userInitiated on its own and leaves the other eight flags to a file-local helper, which shortens
 * them when they agree; description() builds on summary() and adds the contents of
 * additionalPolicyControl. A new flag therefore has to be added to the helper's array, to its
 * format and to code().
 */
#include "orvane/autoasset/sets/policy.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "orvane/platform/object/format.h"
#include "platform/object/text.h"

namespace orvane {
namespace {

std::string otherFlagsText(const ZVAutoAssetSetPolicy& policy) {
  // The order must match the placeholders of the long format below, because std::apply hands the
  // elements over by position: the third flag, for instance, fills OnBattery.
  const std::array flags{
      policy.lockInhibitsEmergencyRemoval,   policy.supportingShortTermLocks,
      policy.allowCheckDownloadOnBattery,    policy.allowCheckDownloadWhenBatteryLow,
      policy.allowCheckDownloadWhenCPUHigh,  policy.allowCheckDownloadOverExpensive,
      policy.allowCheckDownloadOverCellular, policy.blockCheckDownload,
  };
  // Searching for the opposite of the first flag finds nothing exactly when all eight are equal.
  // With seven false and blockCheckDownload true, the search for true stops at the last element
  // and the long text is used.
  if (std::ranges::find(flags, !flags.front()) == flags.end()) {
    return formatText("allOtherBool:%@", yOrN(flags.front()));
  }
  return std::apply(
      [](auto... flag) {
        return formatText(
            "|lockInhibitsRemoval:%@|supportingShortTermLocks:%@|allowCheckDownload(OnBattery:%@,WhenBatteryLow:%@,WhenCPUHigh:%@,OverExpensive:%@,OverCellular:%@)|blockCheckDownload:%@|",
            yOrN(flag)...);
      },
      flags);
}

}  // namespace

Ref<ZVAutoAssetSetPolicy> ZVAutoAssetSetPolicy::init() {
  return std::make_shared<ZVAutoAssetSetPolicy>();
}

std::string ZVAutoAssetSetPolicy::summary() const {
  return formatText("user:%@|%@%@", yOrN(userInitiated), otherFlagsText(*this),
                    additionalPolicyControl ? "(w/additional)" : "");
}

std::string ZVAutoAssetSetPolicy::description() const {
  return additionalPolicyControl
             ? formatText("%@|additional:\n%@", summary(), additionalPolicyControl)
             : summary();
}

void ZVAutoAssetSetPolicy::code(Coder& coder) {
  coder.field("userInitiated", userInitiated);
  coder.field("lockInhibitsEmergencyRemoval", lockInhibitsEmergencyRemoval);
  coder.field("supportingShortTermLocks", supportingShortTermLocks);
  coder.field("allowCheckDownloadOnBattery", allowCheckDownloadOnBattery);
  coder.field("allowCheckDownloadWhenBatteryLow", allowCheckDownloadWhenBatteryLow);
  coder.field("allowCheckDownloadWhenCPUHigh", allowCheckDownloadWhenCPUHigh);
  coder.field("allowCheckDownloadOverExpensive", allowCheckDownloadOverExpensive);
  coder.field("allowCheckDownloadOverCellular", allowCheckDownloadOverCellular);
  coder.field("blockCheckDownload", blockCheckDownload);
  coder.field("additionalPolicyControl", additionalPolicyControl, attributeClasses());
}

}  // namespace orvane
