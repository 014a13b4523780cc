/*
 * Identifies a client's use of an asset set by domain, client, process, set and atomic instance,
 * along with two entry lists. The values arrive as one Fields value; summary shows the lists as
 * counts, and description builds on summary to print them in full.
 */
#include "orvane/autoasset/sets/info_instance.h"

#include <utility>

#include "autoasset/records/record_text.h"
#include "orvane/platform/object/format.h"

namespace orvane {

Ref<ZVAutoAssetSetInfoInstance> ZVAutoAssetSetInfoInstance::initUsingClientDomain(Fields fields) {
  auto record = std::make_shared<ZVAutoAssetSetInfoInstance>();
  record->fields_ = std::move(fields);
  return record;
}

std::string ZVAutoAssetSetInfoInstance::summary() const {
  // The lists are reduced to counts to keep this to one line. The framework instance UUID is left
  // out here; description adds it right after this text.
  return formatText(
      "domainName:%@|clientName:%@|processName:%@|pid:%ld|setIdentifier:%@|atomicInstance:%@|entries:%@(WhenTargeting:%@)",
      clientDomainName(), autoAssetSetClientName(), clientProcessName(), clientProcessID(),
      assetSetIdentifier(), orN(atomicInstance()), countOrN(autoAssetEntries()),
      countOrN(entriesWhenTargeting()));
}

std::string ZVAutoAssetSetInfoInstance::description() const {
  std::string text = formatText("%@|%@", summary(), frameworkInstanceUUID());
  // A list that is not set adds no heading, so description may end after the first line. Each part
  // begins with its own line break because the text before it has none at its end.
  if (autoAssetEntries()) {
    text += formatText("\nautoAssetEntries:\n%@", autoAssetEntries());
  }
  if (entriesWhenTargeting()) {
    text += formatText("\nentriesWhenTargeting:\n%@", entriesWhenTargeting());
  }
  return text;
}

void ZVAutoAssetSetInfoInstance::code(Coder& coder) {
  coder.field("clientDomainName", fields_.clientDomainName);
  coder.field("autoAssetSetClientName", fields_.autoAssetSetClientName);
  coder.field("clientProcessName", fields_.clientProcessName);
  coder.field("clientProcessID", fields_.clientProcessID);
  coder.field("assetSetIdentifier", fields_.assetSetIdentifier);
  coder.field("atomicInstance", fields_.atomicInstance);
  coder.field("autoAssetEntries", fields_.autoAssetEntries);
  coder.field("entriesWhenTargeting", fields_.entriesWhenTargeting);
  coder.field("frameworkInstanceUUID", fields_.frameworkInstanceUUID);
}

}  // namespace orvane
