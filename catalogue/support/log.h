#pragma once

#include <string_view>

#include "orvane/platform/log/log.h"

namespace orvane {

/// The library's log of that category; "DEFAULT" for a name that is not one of its categories.
const Log& _ZVClientLog(std::string_view category = {});

inline const Log& catalogueLog() { return _ZVClientLog("V2"); }
inline const Log& autoAssetLog() { return _ZVClientLog("Auto"); }
inline const Log& autoSetLog() { return _ZVClientLog("AutoSet"); }
inline const Log& autoStagerLog() { return _ZVClientLog("AutoStager"); }
inline const Log& pushLog() { return _ZVClientLog("PushNotification"); }

}  // namespace orvane
