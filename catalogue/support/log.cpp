#include "catalogue/support/log.h"

#include <algorithm>
#include <vector>

#include "orvane/catalogue/support/log.h"
#include "platform/brindle/support.h"

namespace orvane {
namespace {

constexpr const char* kSubsystem = "com.torvex.Orvane";

/// "DEFAULT" comes first.
const std::vector<Log>& logTable() {
  static const auto& table = *[] {
    Brindle::sharedCore().useDomain(kSubsystem);
    auto* logs = new std::vector<Log>;
    for (const char* category : {"DEFAULT", "V2", "Brain", "SSO", "PushNotification", "SecureZV",
                                 "Manifest", "KeyManager", "Auto", "AutoSet", "AutoStager"}) {
      logs->emplace_back(kSubsystem, category);
    }
    return logs;
  }();
  return table;
}

}  // namespace

const Log& _ZVClientLog(std::string_view category) {
  const std::vector<Log>& table = logTable();
  const auto found = std::ranges::find(table, category, &Log::category);
  return found != table.end() ? *found : table.front();
}

void ZVLogClientWithQFLogZintlog() {
  ORVANE_LOG_INFO(catalogueLog(), "Deprecated use yxutil -qflog instead");
}

void ZVLogClientWithQFLogZintlogStdOut() { ZVLogClientWithQFLogZintlog(); }

}  // namespace orvane
