/*
 * Turns a command code into its name by its position in a table, so the order of the table is what
 * gives each name its code: position 3 holds "ZV_DOWNLOAD_ASSET", for example. A name put in
 * anywhere but at the end shifts the code of every name after it.
 */
#include "catalogue/channel/command.h"

#include "catalogue/support/results.h"

namespace orvane {
namespace {

/// Indexed by code.
constexpr const char* kCommands[] = {
    "ZV_INVALID_MESSAGE",
    "ZV_QUERY_ASSET_TYPE",
    "ZV_DOWNLOAD_METADATA",
    "ZV_DOWNLOAD_ASSET",
    "ZV_QFURL_STATE_DUMP",
    "ZV_PURGE_ASSET",
    "ZV_CANCEL_DOWNLOAD",
    "ZV_GET_SANDBOX_EXTENSION",
    "ZV_REFRESH_ASSET_STATE",
    "ZV_SET_VENDREL_URL",
    "ZV_SET_VENDREL_AUDIENCE",
    "ZV_UPDATE_DOWNLOAD_PROGRESS",
    "ZV_DUMP_CODE_COVERAGE",
    "ZV_SERVER_URL_OVERRIDE",
    "ZV_REPAIR_STATE",
    "ZV_MIGRATE_ASSETS",
    "ZV_CLEAN_V1_ASSETS",
    "ZV_SPACE_CHECK",
    "ZV_QUERY_INSTALLED_IDS",
    "ZV_CONFIG_DOWNLOAD",
    "ZV_GET_VENDREL_AUDIENCE",
    "ZV_UPDATE_CLIENT_USAGE",
    "ZV_DUMP_CLIENT_USAGE",
    "ZV_GARBAGE_COLLECT",
    "ZV_PURGE_ALL",
    "ZV_OVERRIDE_GC",
    "ZV_PURGE_CATALOGS",
    "ZV_LOAD_ASSET_BY_ID",
    "ZV_CANCEL_CATALOG_DOWNLOAD",
    "ZV_CANCEL_LRQ_DOWNLOAD",
    "ZV_DOWNLOAD_LRQ",
    "ZV_QUERY_LRQ",
    "ZV_GET_VENDREL_ENABLED",
    "ZV_SET_VENDREL_ENABLED",
    "ZV_SET_HUX_TOKEN_PATH",
    "ZV_REPORTING_REQUEST",
    "ZV_GET_SERVER_URL",
    "ZV_GET_ALLOW_NON_USER_INIT",
    "ZV_ENSURE_DATA_VAULT",
    "ZV_DATA_MIGRATOR",
    "ZV_GET_ZVBRAIN_INFO",
    "ZV_UPDATE_ZVBRAIN",
    "ZV_INSTALL_ASSET",
    "ZV_SET_HUX_TOKEN_VALUE",
    "ZV_GET_VENDREL_URL",
    "ZV_SECUREZVBUNDLE_COMMAND_KEY",
    "ZV_SET_PREFERENCES",
};

}  // namespace

// Hands nameForCode() a pattern with a place for a number beside the table, since a code need not
// have a name in it.
std::string stringForZVVyxCommand(ZVVyxCommand command) {
  return nameForCode(kCommands, command, "ZVVyxCommand%llu");
}

}  // namespace orvane
