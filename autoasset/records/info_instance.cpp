#include "orvane/autoasset/records/info_instance.h"

#include <utility>

#include "autoasset/records/record_text.h"
#include "orvane/platform/object/format.h"

namespace orvane {

Ref<ZVAutoAssetInfoInstance> ZVAutoAssetInfoInstance::initForClientName(Fields fields) {
  auto instance = std::make_shared<ZVAutoAssetInfoInstance>();
  instance->fields_ = std::move(fields);
  return instance;
}

std::string ZVAutoAssetInfoInstance::summary() const {
  return formatText("%@(%@)%@:%ld", autoAssetClientName(), summaryOf(clientAssetSelector()),
                    clientProcessName(), clientProcessID());
}

std::string ZVAutoAssetInfoInstance::description() const {
  return formatText("%@|%@", summary(), frameworkInstanceUUID());
}

void ZVAutoAssetInfoInstance::code(Coder& coder) {
  coder.field("autoAssetClientName", fields_.autoAssetClientName);
  coder.field("clientProcessName", fields_.clientProcessName);
  coder.field("clientProcessID", fields_.clientProcessID);
  coder.field("clientAssetSelector", fields_.clientAssetSelector);
  coder.field("frameworkInstanceUUID", fields_.frameworkInstanceUUID);
}

}  // namespace orvane
