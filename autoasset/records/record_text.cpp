#include "autoasset/records/record_text.h"

#include <functional>
#include "orvane/autoasset/records/wait.h"
#include "orvane/platform/object/format.h"
#include "platform/brindle/support.h"
#include "platform/object/text.h"

namespace orvane {

OptionalString summaryOf(const Ref<Error>& error) {
  return error ? OptionalString(checkedSummary(error)) : std::nullopt;
}

std::string namesOrN(const std::optional<std::vector<std::string>>& names) {
  return names ? formatText("[%@]", joinedText(*names, ",", std::identity())) : "N";
}

OptionalString pathOf(const std::optional<Url>& url) {
  if (!url) {
    return std::nullopt;
  }
  const std::string path = url->path();
  return isValidUtf8(path) ? path : url->absoluteString();
}

OptionalString safeSummaryOf(const std::optional<Dictionary>& dictionary) {
  return dictionary ? OptionalString(safeSummary(*dictionary)) : std::nullopt;
}

std::string entryCountText(std::size_t count) {
  return formatText("%d %@", count, count < 2 ? "entry" : "entries");
}

std::string waitText(std::int64_t seconds) {
  switch (seconds) {
    case kWaitNone:
      return "NO_WAIT";
    case kWaitDefault:
      return "DEFAULT";
    default:
      return formatText("%ld", seconds);
  }
}

OptionalString lockUsageText(const std::optional<Dictionary>& lockUsage) {
  if (!lockUsage) {
    return std::nullopt;
  }
  return formatText("{%@}", joinedText(*lockUsage, ",", [](const DictionaryEntry& entry) {
                      return formatText("%@:%ld", entry.key.string().value_or("?"),
                                        entry.value.integerValue());
                    }));
}

}  // namespace orvane
