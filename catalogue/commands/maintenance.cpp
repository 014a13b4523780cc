#include "orvane/catalogue/commands/maintenance.h"

#include <utility>

#include "catalogue/channel/send.h"
#include "catalogue/support/errors.h"
#include "catalogue/support/log.h"
#include "catalogue/support/results.h"

namespace orvane {
namespace {

Ref<Error> confirmDataVault(const Value& assetType) {
  if (!assetType.isString()) {
    return ZVError(kOrvaneErrorDomain, ZVOperationNotEntitled,
                   "The assetType is not a valid string: %@",
                   stringForZVOperationResult(ZVOperationNotEntitled));
  }
  const ZVOperationResult result =
      sendOperationSync(assetType, ZV_ENSURE_DATA_VAULT, "ZVEnsureDataVault");
  if (result != ZVOperationSuccessful) {
    return ZVError(kOrvaneErrorDomain, result,
                   "The asset type %@ could not be confirmed to be a data vault: %@", assetType,
                   stringForZVOperationResult(result));
  }
  ORVANE_LOG_INFO(catalogueLog(), "Confirmed data vault for %{public}@", assetType);
  return nullptr;
}

ZVOperationResult _ZVclientSendReportingRequest(std::int64_t change, bool send, bool clear) {
  Dictionary request = makeRequest(
      ZV_REPORTING_REQUEST,
      {{"reportingChange", change}, {"reportingSend", send}, {"reportingClear", clear}});
  return sendSync(std::move(request), "_ZVclientSendReportingRequest").result;
}

}  // namespace

bool _ZVsendGarbageCollect() {
  return sendOperationSync({}, ZV_GARBAGE_COLLECT, "ZVGarbageCollect") != ZVOperationSuccessful;
}

ZVOperationResult _ZVclientSendRepairStateSync() {
  return sendOperationSync({}, ZV_REPAIR_STATE, "_ZVclientSendRepairStateSync");
}

void _ZVClientSendRepairState(ZVReplyHandler completion) {
  sendAsync(makeRequest(ZV_REPAIR_STATE), std::move(completion));
}

ZVOperationResult _ZVMigrateAssets(const Value& assetType) {
  return sendOperationSync(assetType, ZV_MIGRATE_ASSETS, "ZVMigrateAssets");
}

ZVOperationResult _ZVCleanV1Repository(const Value& assetType) {
  return sendOperationSync(assetType, ZV_CLEAN_V1_ASSETS, "ZVCleanV1Repository");
}

bool _ZVclientSendDataMigrator(bool blockClient, bool forceMigration) {
  Dictionary request = makeRequest(
      ZV_DATA_MIGRATOR, {{"blockClient", blockClient}, {"forceMigration", forceMigration}});
  return sendSync(std::move(request), "_ZVclientSendDataMigrator").result == ZVOperationSuccessful;
}

bool _ZVclientSendEnsureDataVault(const Value& assetType, Ref<Error>* error) {
  const Ref<Error> failure = confirmDataVault(assetType);
  if (failure) {
    ORVANE_LOG_INFO(catalogueLog(), "Error: %{public}@", failure);
  }
  setOut(error, failure);
  return !failure;
}

void _ZVclientSendQueryQFUrlState(bool state) {
  sendSync(makeRequest(ZV_QFURL_STATE_DUMP, {{"QFUrlState", state}}),
           "_ZVclientSendQueryQFUrlState");
}

ZVOperationResult ZVReportingRequest(std::int64_t change, bool send, bool clear) {
  return _ZVclientSendReportingRequest(change, send, clear);
}

}  // namespace orvane
