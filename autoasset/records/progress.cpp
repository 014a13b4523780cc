#include "orvane/autoasset/records/progress.h"

#include "orvane/platform/object/format.h"
#include "platform/object/text.h"

namespace orvane {

Ref<ZVAutoAssetProgress> ZVAutoAssetProgress::init() {
  return std::make_shared<ZVAutoAssetProgress>();
}

Ref<ZVAutoAssetProgress> ZVAutoAssetProgress::copy() const {
  return std::make_shared<ZVAutoAssetProgress>(*this);
}

bool ZVAutoAssetProgress::isEqual(const Ref<ZVAutoAssetProgress>& other) const {
  if (other.get() == this) {
    return true;
  }
  return other && totalExpectedBytes == other->totalExpectedBytes &&
         totalWrittenBytes == other->totalWrittenBytes && isStalled == other->isStalled &&
         expectedTimeRemainingSecs == other->expectedTimeRemainingSecs;
}

std::string ZVAutoAssetProgress::summary() const {
  return formatText("expectedBytes:%lld|writtenBytes:%lld|stalled:%@|timeRemainingSecs:%f",
                    totalExpectedBytes, totalWrittenBytes, yOrN(isStalled),
                    expectedTimeRemainingSecs);
}

Dictionary ZVAutoAssetProgress::newSummaryDictionary() const {
  return {
      {"totalExpectedBytes", totalExpectedBytes},
      {"totalWrittenBytes", totalWrittenBytes},
      {"isStalled", yesOrNo(isStalled)},
      {"expectedTimeRemainingSecs", expectedTimeRemainingSecs},
  };
}

void ZVAutoAssetProgress::code(Coder& coder) {
  coder.field("totalExpectedBytes", totalExpectedBytes);
  coder.field("totalWrittenBytes", totalWrittenBytes);
  coder.field("isStalled", isStalled);
  coder.field("expectedTimeRemainingSecs", expectedTimeRemainingSecs);
}

}  // namespace orvane
