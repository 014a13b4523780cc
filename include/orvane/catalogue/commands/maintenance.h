#pragma once

#include <cstdint>

#include "orvane/catalogue/channel/message.h"
#include "orvane/catalogue/support/errors.h"
#include "orvane/catalogue/support/results.h"
#include "orvane/export.h"
#include "orvane/platform/object/error.h"

namespace orvane {

// Maintenance of the repository and of the daemon. Each function may be called from any thread and,
// unless it takes a completion, waits for the daemon. Out-arguments may be null.

ORVANE_EXTERN_C_BEGIN

/// Has the daemon collect garbage. Mind the answer: it is true on failure and false on success.
ORVANE_EXPORT bool _ZVsendGarbageCollect();

/// @name Having the daemon repair its state
/// @{
ORVANE_EXPORT ZVOperationResult ZVSendRepairState();
ORVANE_EXPORT ZVOperationResult _ZVclientSendRepairStateSync();
ORVANE_EXPORT void _ZVClientSendRepairState(ZVReplyHandler completion);
/// @}

/// @name Migrating and cleaning older repositories
/// The asset type is a string or absent; anything else is refused with ZVOperationFailed.
/// @{
ORVANE_EXPORT ZVOperationResult ZVMigrateAssets(const Value& assetType);
ORVANE_EXPORT ZVOperationResult ZVCleanV1Repository(const Value& assetType);
ORVANE_EXPORT ZVOperationResult _ZVMigrateAssets(const Value& assetType);
ORVANE_EXPORT ZVOperationResult _ZVCleanV1Repository(const Value& assetType);
/// @}

/// @name Running the data migrator
/// True on success.
/// @{
ORVANE_EXPORT bool _ZVSendDataMigrator(bool blockClient, bool forceMigration);
ORVANE_EXPORT bool _ZVclientSendDataMigrator(bool blockClient, bool forceMigration);
/// @}

/// @name Confirming that an asset type is stored in a data vault
/// The error is of kOrvaneErrorDomain, and null on success. An asset type that is not a string has
/// code 3, although that is the code of ZVOperationNotEntitled.
/// @{
ORVANE_EXPORT bool ZVEnsureDataVault(const Value& assetType, Ref<Error>* error = nullptr);
ORVANE_EXPORT bool _ZVclientSendEnsureDataVault(const Value& assetType,
                                                Ref<Error>* error = nullptr);
/// @}

/// Has the daemon dump the state of its network transfers.
ORVANE_EXPORT void _ZVclientSendQueryQFUrlState(bool state);

/// Controls the daemon's reporting.
ORVANE_EXPORT ZVOperationResult ZVReportingRequest(std::int64_t change, bool send, bool clear);

/// What the daemon tells of its brain; on failure, only an Error with code 901 under "Error".
ORVANE_EXPORT Dictionary _ZVBrainGetInfo();

/// Updates the daemon's brain. Returns null, the daemon's error, or else code 900 of
/// kBrainErrorDomain.
///
/// The options' keys are "OrvaneBrainUpdateOption" followed by "SSO" (data), "Hux" (a string),
/// "NonBlocking", "Discretionary", "Relaunch" (booleans) or "PurgeOnly" (on when it is present).
ORVANE_EXPORT Ref<Error> _ZVBrainUpdate(const Dictionary& options);

/// Sends a command for secure asset bundles. Returns what _ZVBrainUpdate() does.
///
/// The options' keys are "SecureOrvaneBundleOption" followed by "Path" (a string),
/// "ScpParametersOverride", "Selectors" (property lists), "StageManifest" (a boolean), "HaldenOnly"
/// (on when it is present) or "SSO" (data).
ORVANE_EXPORT Ref<Error> _SecureZVBundleCommand(std::uint64_t command, const Dictionary& options);

ORVANE_EXTERN_C_END

}  // namespace orvane
