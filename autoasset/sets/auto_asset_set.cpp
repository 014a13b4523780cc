#include "orvane/autoasset/sets/auto_asset_set.h"

#include <utility>

#include "autoasset/records/record_text.h"
#include "autoasset/sets/connection.h"
#include "orvane/platform/object/format.h"
#include "platform/object/text.h"

namespace orvane {

Ref<ZVAutoAssetSet> ZVAutoAssetSet::initUsingClientDomain(Fields fields, Ref<Error>* error) {
  frameworkInstanceSetLogDomain();
  auto set = std::make_shared<ZVAutoAssetSet>();
  set->clientDomainName = std::move(fields.clientDomainName);
  set->autoAssetSetClientName = std::move(fields.autoAssetSetClientName);
  set->assetSetIdentifier = std::move(fields.assetSetIdentifier);
  set->shortTermLocker_ = fields.shortTermLocker;
  set->autoAssetEntries = std::move(fields.autoAssetEntries);
  set->updateCategoryDesiredByClient = std::move(fields.updateCategoryDesiredByClient);
  if (fields.completionDispatchQueue) {
    set->completionDispatchQueue_ = std::move(fields.completionDispatchQueue);
  }
  setOut(error, nullptr);
  return set;
}

Ref<ZVAutoAssetSet> ZVAutoAssetSet::initLockerUsingClientDomain(OptionalString clientDomainName,
                                                                OptionalString assetSetIdentifier,
                                                                Ref<Error>* error) {
  return initLockerUsingClientDomain(std::move(clientDomainName), std::move(assetSetIdentifier),
                                     std::nullopt, nullptr, error);
}

Ref<ZVAutoAssetSet> ZVAutoAssetSet::initLockerUsingClientDomain(
    OptionalString clientDomainName, OptionalString assetSetIdentifier,
    OptionalString desiredPolicyCategory, Ref<Queue> completionQueue, Ref<Error>* error) {
  return initUsingClientDomain(
      {
          .clientDomainName = std::move(clientDomainName),
          .autoAssetSetClientName = "SHORT_TERM_LOCKER",
          .assetSetIdentifier = std::move(assetSetIdentifier),
          .shortTermLocker = true,
          .updateCategoryDesiredByClient = std::move(desiredPolicyCategory),
          .completionDispatchQueue = std::move(completionQueue),
      },
      error);
}

const Ref<Queue>& ZVAutoAssetSet::defaultDispatchQueue() {
  return sets::channel().defaultDispatchQueue();
}

const Uuid& ZVAutoAssetSet::frameworkInstanceUUID() {
  return sets::channel().frameworkInstanceUUID();
}

void ZVAutoAssetSet::frameworkInstanceSetLogDomain() {
  sets::channel().frameworkInstanceSetLogDomain();
}

void ZVAutoAssetSet::connectToServerFrameworkCompletion(
    const std::function<void(Ref<Error>)>& completion) {
  sets::channel().connectToServerFrameworkCompletion(completion);
}

std::string ZVAutoAssetSet::summary() const {
  return formatText(
      "autoAssetSetClientName:%@|assetSetIdentifier:%@|shortTermLocker:%@|autoAssetEntries:%@",
      autoAssetSetClientName, assetSetIdentifier, yOrN(shortTermLocker_),
      countOrN(autoAssetEntries));
}

void ZVAutoAssetSet::code(Coder& coder) {
  coder.field("clientDomainName", clientDomainName);
  coder.field("autoAssetSetClientName", autoAssetSetClientName);
  coder.field("assetSetIdentifier", assetSetIdentifier);
  coder.field("shortTermLocker", shortTermLocker_);
  coder.field("autoAssetEntries", autoAssetEntries);
  coder.field("updateCategoryDesiredByClient", updateCategoryDesiredByClient);
}

}  // namespace orvane
