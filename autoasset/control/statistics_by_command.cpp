#include "orvane/autoasset/control/statistics_by_command.h"

#include <algorithm>

#include "autoasset/control/counters.h"
#include "autoasset/records/member_table.h"
#include "orvane/platform/object/format.h"

namespace orvane {

using counters::ByCommand;
using counters::kByCommand;

Ref<ByCommand> ByCommand::init() { return initWithInitialValue(0); }

Ref<ByCommand> ByCommand::initWithInitialValue(std::int64_t value) {
  auto record = std::make_shared<ByCommand>();
  counters::setAll(*record, kByCommand, value);
  return record;
}

Ref<ByCommand> ByCommand::copy() const { return std::make_shared<ByCommand>(*this); }

std::int64_t ByCommand::total() const {
  std::int64_t sum = 0;
  for (const auto& counter : kByCommand) {
    sum = counters::saturatingSum({sum, this->*counter.member});
  }
  return sum;
}

void ByCommand::incrementForClientRequestMessage(const OptionalString& messageName) {
  // An empty name would match the unused places in the lists of requests.
  if (!messageName || messageName->empty()) {
    return;
  }
  for (const auto& counter : kByCommand) {
    if (std::ranges::count(counter.requests, std::string_view(*messageName)) != 0) {
      this->*counter.member = counters::saturatingSum({this->*counter.member, 1});
    }
  }
}

std::string ByCommand::summary() const {
  std::string text;
  for (const auto& counter : kByCommand) {
    text += formatText("%@%@:%lld", text.empty() ? "[" : counter.separator, counter.key,
                       this->*counter.member);
  }
  return text + "]";
}

std::string ByCommand::description() const {
  return framedLines(labelledLines(40, counters::linesOf(*this, kByCommand)));
}

void ByCommand::code(Coder& coder) { codeAll(coder, *this, kByCommand); }

}  // namespace orvane
