#include "orvane/catalogue/support/ticks.h"

#include "platform/queue/clock.h"

namespace orvane {

double ZVConvertTicksToSeconds(std::uint64_t ticks) {
  // Any 32-bit denominator times 1e9 is exact in a double, so the fraction needs no reducing.
  const TimeBase base = timeBase();
  return static_cast<double>(ticks) * (base.numerator / (base.denominator * 1e9));
}

}  // namespace orvane
