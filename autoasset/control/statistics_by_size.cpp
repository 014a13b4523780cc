#include "orvane/autoasset/control/statistics_by_size.h"

#include "autoasset/control/counters.h"
#include "autoasset/records/member_table.h"
#include "orvane/platform/object/format.h"

namespace orvane {

using counters::BySize;
using counters::kBySize;

Ref<BySize> BySize::init() { return initWithInitialValue(0); }

Ref<BySize> BySize::initWithInitialValue(std::int64_t value) {
  auto record = std::make_shared<BySize>();
  counters::setAll(*record, kBySize, value);
  return record;
}

Ref<BySize> BySize::copy() const { return std::make_shared<BySize>(*this); }

std::string BySize::summary() const {
  return formatText("[%@]", labelledValues(counters::linesOf(*this, kBySize), ","));
}

std::string BySize::description() const {
  return framedLines(labelledLines(16, counters::linesOf(*this, kBySize)));
}

void BySize::code(Coder& coder) { codeAll(coder, *this, kBySize); }

}  // namespace orvane
