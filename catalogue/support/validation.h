#pragma once

#include "orvane/catalogue/support/validation.h"
#include "orvane/platform/object/value.h"

namespace orvane {

bool isWellFormedAssetType(const Value& assetType);
bool isWellFormedAssetId(const Value& assetId);
/// True for an absent purpose too.
bool isWellFormedPurpose(const Value& purpose);

/// The asset types of software updates, whose downloads wait for a daemon that is starting up.
const Set& suAssetTypes();

}  // namespace orvane
