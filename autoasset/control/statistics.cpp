#include "orvane/autoasset/control/statistics.h"

#include <array>
#include <span>

#include "autoasset/control/counters.h"
#include "autoasset/records/member_table.h"
#include "autoasset/records/record_text.h"
#include "orvane/platform/object/format.h"
#include "platform/object/text.h"

namespace orvane {
namespace {

using namespace counters;

constexpr std::int64_t kKilobyte = 1024;
constexpr std::int64_t kMegabyte = 1024 * kKilobyte;
constexpr std::int64_t kGigabyte = 1024 * kMegabyte;

std::int64_t totalOf(const Ref<ByCommand>& commands) { return commands ? commands->total() : 0; }

Ref<BySize> zerosIfAbsent(const Ref<BySize>& sizes) { return sizes ? sizes : BySize::init(); }

std::string sizesSummary(const Statistics& statistics) {
  return joinedText(kSizeRecords, "|", [&statistics](const auto& property) {
    const Ref<BySize> sizes = zerosIfAbsent(statistics.*property.member);
    return formatText(
        "%@ assets:%lld(%@)", property.key,
        saturatingSum({sizes->patchedAssets, sizes->fullAssets}),
        Statistics::allocStringForBytes(saturatingSum({sizes->patchedBytes, sizes->fullBytes})));
  });
}

std::string garbageSummary(const Statistics& statistics) {
  if (!statistics.garbageCollectionPerformed) {
    return {};
  }
  const std::string kinds = joinedText(kReclaimed, ",", [&statistics](const Reclaimed& kind) {
    return formatText("%@:%ld(%@)", kind.summaryLabel, statistics.*kind.count.member,
                      Statistics::allocStringForBytes(statistics.*kind.space.member));
  });
  return formatText(
      "|%@ %@,totalSpace:%@",
      statistics.garbageCollectionReclaimSpace ? "garbageReclaimed" : "garbageDetermined", kinds,
      Statistics::allocStringForBytes(statistics.garbageCollectionTotalReclaimedSpace));
}

std::string commandBlock(std::string_view category, const ByCommand& commands) {
  std::string text;
  for (const CommandCounter& counter : kByCommand) {
    if (counter.tableLabel != kNotInTable) {
      text += formatText("%-27s %27s %-32lld\n", category, formatText("%@:", counter.tableLabel),
                         commands.*counter.member);
    }
  }
  return text + "\n";
}

std::string dataRow(std::string_view category, std::string_view label, const Value& value) {
  constexpr std::size_t kColumnsBeforeColon = 54;
  return std::string(category) +
         labelledLines(kColumnsBeforeColon - category.size(), {{label, value}});
}

std::string counterGroup(const Statistics& statistics,
                         std::span<const Property<Statistics>> group) {
  std::string text;
  for (const auto& counter : group) {
    text += dataRow(counter.word, counter.key, statistics.*counter.member);
  }
  return text + "\n";
}

std::string sizeGroup(std::string_view category, std::string_view name, const BySize& sizes) {
  std::string text;
  for (const auto& counter : kBySize) {
    text += dataRow(category, formatText("%@%@", name, counter.word), sizes.*counter.member);
  }
  return text + "\n";
}

std::string garbageGroup(const Statistics& statistics) {
  std::string text;
  const auto add = [&text](std::string_view label, const Value& value) {
    text += dataRow("garbageColection", label, value);
  };
  add("performed", yOrN(statistics.garbageCollectionPerformed));
  add("reclaimSpace", yOrN(statistics.garbageCollectionReclaimSpace));
  add("totalReclaimedSpace",
      Statistics::allocStringForBytes(statistics.garbageCollectionTotalReclaimedSpace));
  for (const Reclaimed& kind : kReclaimed) {
    add(kind.count.word, statistics.*kind.count.member);
    add(kind.space.word, Statistics::allocStringForBytes(statistics.*kind.space.member));
  }
  return text;
}

}  // namespace

Ref<Statistics> Statistics::init() { return initWithInitialValue(0); }

Ref<Statistics> Statistics::initWithInitialValue(std::int64_t value) {
  auto statistics = std::make_shared<Statistics>();
  for (const auto& property : kCommandRecords) {
    (*statistics).*property.member = ByCommand::initWithInitialValue(value);
  }
  for (const auto& property : kSizeRecords) {
    (*statistics).*property.member = BySize::initWithInitialValue(value);
  }
  setAll(*statistics, kJobs, value);
  setAll(*statistics, kFinishedJobs, value);
  return statistics;
}

std::string Statistics::allocStringForBytes(std::int64_t bytes) {
  if (bytes < kKilobyte) {
    return formatText("%@%lld bytes", bytes < 0 ? "NEGATIVE " : "", bytes);
  }
  std::string text;
  if (bytes >= kGigabyte) {
    text += formatText("%lldGB ", bytes / kGigabyte);
  }
  if (bytes >= kMegabyte) {
    text += formatText("%lldMB ", bytes % kGigabyte / kMegabyte);
  }
  text += formatText("%lldKB", bytes % kMegabyte / kKilobyte);
  if (const std::int64_t rest = bytes % kKilobyte; rest > 0) {
    text += rest == 1 ? " 1 byte" : formatText(" %lld bytes", rest);
  }
  return text;
}

Ref<Statistics> Statistics::copy() const {
  auto statistics = std::make_shared<Statistics>(*this);
  for (const auto& property : kCommandRecords) {
    (*statistics).*property.member = copyOfRecord(this->*property.member);
  }
  for (const auto& property : kSizeRecords) {
    (*statistics).*property.member = copyOfRecord(this->*property.member);
  }
  return statistics;
}

std::string Statistics::summary() const {
  const std::string finishedJobs =
      formatText("|jobFinished schedNWFail:%lld,schedOther:%lld,clientNWFail:%lld,clientOther:%lld",
                 finishedJobSchedulerNetworkFailure, finishedJobSchedulerNotNetworkRelated,
                 finishedJobClientNetworkFailure, finishedJobClientNotNetworkRelated);
  return formatText(
      "[totalClient requests:%lld,success:%lld,failure:%lld,queued:%lld,dequeued:%lld|totalJobs started:%lld,finished:%lld|totalInFlight:%lld|totalScheduler:%lld|totalFailuresToStart:%lld|%@%@%@]",
      totalOf(totalClientRequests), totalOf(totalClientRepliesSuccess),
      totalOf(totalClientRepliesFailure), totalOf(totalQueuedClientRequests),
      totalOf(totalDequeuedClientRequests),
      saturatingSum({totalAutoAssetJobsStarted, totalStagerDetermineJobsStarted,
                     totalStagerDownloadJobsStarted}),
      saturatingSum({totalAutoJobsFinished, totalStagerDetermineJobsFinished,
                     totalStagerDownloadJobsFinished}),
      totalResumedInFlightJobs, totalSchedulerTriggeredJobs, totalFailuresToStartJobs,
      sizesSummary(*this), finishedJobs, garbageSummary(*this));
}

std::string Statistics::description() const {
  std::string text =
      "Category                    Statistic                   Value\n"
      "=========================== =========================== ================================\n";
  for (const auto& property : kCommandRecords) {
    if (const Ref<ByCommand>& commands = this->*property.member) {
      text += commandBlock(property.key, *commands);
    }
  }
  text += counterGroup(*this, kJobs);
  for (const auto& property : kSizeRecords) {
    text += sizeGroup(property.word, property.key, *zerosIfAbsent(this->*property.member));
  }
  text += counterGroup(*this, kFinishedJobs);
  text += garbageGroup(*this);
  return framedLines(text);
}

void Statistics::code(Coder& coder) {
  codeAll(coder, *this, kCommandRecords);
  codeAll(coder, *this, kJobs);
  codeAll(coder, *this, kSizeRecords);
  codeAll(coder, *this, kFinishedJobs);
  coder.field("garbageCollectionPerformed", garbageCollectionPerformed);
  coder.field("garbageCollectionReclaimSpace", garbageCollectionReclaimSpace);
  coder.field("garbageCollectionTotalReclaimedSpace", garbageCollectionTotalReclaimedSpace);
  for (const Reclaimed& kind : kReclaimed) {
    codeAll(coder, *this, std::array{kind.count, kind.space});
  }
}

}  // namespace orvane
