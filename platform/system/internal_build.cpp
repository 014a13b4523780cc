// The only file that the build option reaches, so that a test can link the other variant of it.

#include "platform/system/process.h"

namespace orvane {

bool isInternalBuild() { return ORVANE_INTERNAL_BUILD != 0; }

}  // namespace orvane
