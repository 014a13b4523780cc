/*
 * Keeps a snapshot of a set's download counts, bytes and expected time, which can be copied,
 * compared, printed and coded. Equality, text and coding each list the same six fields by hand, so
 * a new field has to be added to all three, while copy() picks it up through the copy constructor.
 */
#include "orvane/autoasset/sets/progress.h"

#include "orvane/platform/object/format.h"
#include "platform/object/text.h"

namespace orvane {

Ref<ZVAutoAssetSetProgress> ZVAutoAssetSetProgress::init() {
  return std::make_shared<ZVAutoAssetSetProgress>();
}

Ref<ZVAutoAssetSetProgress> ZVAutoAssetSetProgress::copy() const {
  return std::make_shared<ZVAutoAssetSetProgress>(*this);
}

bool ZVAutoAssetSetProgress::isEqual(const Ref<ZVAutoAssetSetProgress>& other) const {
  if (other.get() == this) {
    return true;
  }
  // A null other is unequal. The time is compared exactly, so a NaN there makes an object differ
  // from its own copy, though the pointer test above still finds it equal to itself.
  return other && downloadedAssetCount == other->downloadedAssetCount &&
         remainingAssetCount == other->remainingAssetCount &&
         totalExpectedBytes == other->totalExpectedBytes &&
         totalWrittenBytes == other->totalWrittenBytes && isStalled == other->isStalled &&
         expectedTimeRemainingSecs == other->expectedTimeRemainingSecs;
}

std::string ZVAutoAssetSetProgress::summary() const {
  return formatText(
      "downloadedCount:%lld|remainingAssetCount:%lld|expectedBytes:%lld|writtenBytes:%lld|stalled:%@|timeRemainingSecs:%f",
      downloadedAssetCount, remainingAssetCount, totalExpectedBytes, totalWrittenBytes,
      yOrN(isStalled), expectedTimeRemainingSecs);
}

void ZVAutoAssetSetProgress::code(Coder& coder) {
  coder.field("downloadedAssetCount", downloadedAssetCount);
  coder.field("remainingAssetCount", remainingAssetCount);
  coder.field("totalExpectedBytes", totalExpectedBytes);
  coder.field("totalWrittenBytes", totalWrittenBytes);
  coder.field("isStalled", isStalled);
  coder.floatField("expectedTimeRemainingSecs", expectedTimeRemainingSecs);
}

}  // namespace orvane
