// The input is a keyed archive. Its root is decoded, printed in every way that its class offers,
// copied and archived again.

#include <concepts>

#include "autoasset/records/stage_groups.h"
#include "platform/object/text.h"
#include "tests/fuzz/harness.h"
#include "tests/fuzz/mutator.h"
#include "tests/fuzz/records.h"
#include "tests/fuzz/samples.h"

namespace orvane::fuzz {
namespace {

constexpr int kSeedsPerRecord = 12;

void show(const Value& shown) {
  require(isValidUtf8(shown.description()), "what is printed is UTF-8");
}

template <class T>
void showTable(const T& record, Dictionary columns, auto widen, auto banner, auto header,
               auto row) {
  show((record.*row)(columns));
  (record.*widen)(columns);
  show(Array{banner(columns), header(columns), (record.*row)(columns)});
}

/// Evaluates and shows `expression` if the class T offers it.
#define SHOW_IF_OFFERED(expression)         \
  if constexpr (requires { expression; }) { \
    show(expression);                       \
  }

/// What more than one class offers.
template <class T>
void useCommonMethods(const Ref<T>& record) {
  SHOW_IF_OFFERED(record->summary())
  SHOW_IF_OFFERED(record->description(true))
  SHOW_IF_OFFERED(record->description(false))
  SHOW_IF_OFFERED(record->newSummaryDictionary())
  SHOW_IF_OFFERED(T::newCurrentLockUsageSummary(record))
  SHOW_IF_OFFERED(T::initWithPlist(record->encodeAsPlist()))
  SHOW_IF_OFFERED(record->isEqual(unarchive<T>(archive(record).value())))

  if constexpr (requires { record->copy(); }) {
    const Value copy = record->copy();
    show(copy);
    require(archive(copy).has_value(), "a copy can be archived");
  }
  if constexpr (requires { record->fullDescription("message"); }) {
    record->fullDescription("message");
  }
  if constexpr (std::derived_from<T, SummaryTable<T>>) {
    showTable(*record, T::summaryNewMaxColumnStrings(), &T::summaryBuildMaxColumnStrings,
              &T::summaryPaddedBanner, &T::summaryPaddedHeader, &T::summaryPadded);
  }
}

template <class T>
void useOwnMethods(const Ref<T>& /*record*/) {}

void useOwnMethods(const Ref<Error>& error) {
  show(Array{error->localizedDescription(), error->underlyingError()});
}

void useOwnMethods(const Ref<Predicate>& predicate) {
  predicate->evaluate({{"AssetType", "1.2.3"}, {"Build", 1}});
}

void useOwnMethods(const Ref<ZVAbsoluteAssetId>& identifier) {
  show(Array{identifier->hasOnlyAssetTypeAndId(), identifier->diffFrom(identifier)});
}

void useOwnMethods(const Ref<ZVDownloadConfig>& config) { config->logConfig(); }

void useOwnMethods(const Ref<ZVDownloadOptions>& options) {
  show(options->tightSummaryIncludingAdditional(true));
  options->logOptions();
}

void useOwnMethods(const Ref<ZVAutoAssetSelector>& selector) {
  show(Array{selector->persistedEntryID(), selector->shortName(),
             selector->copyClearingWriteOnlyFields()});
}

void useOwnMethods(const Ref<ZVAutoAssetStatus>& status) {
  OptionalString text;
  status->getAvailableForUseAttributesAssetFormat(&text, &text, &text, &text, &text);
}

void useOwnMethods(const Ref<ZVAutoAssetSetStatus>& status) {
  show(Array{ZVAutoAssetSetStatus::newCurrentLockUsageDetailed(status),
             ZVAutoAssetSetStatus::newSelectorsForStagingSummary(status)});
}

void useOwnMethods(const Ref<ZVAutoAssetSetInstanceDescriptor>& descriptor) {
  using T = ZVAutoAssetSetInstanceDescriptor;
  showTable(*descriptor, T::newMaxColumnStrings(), &T::buildMaxColumnStrings, &T::paddedBanner,
            &T::paddedHeader, &T::padded);
}

void useOwnMethods(const Ref<ZVAutoAssetSetOverview>& overview) {
  using T = ZVAutoAssetSetOverview;
  showTable(*overview, T::overviewNewMaxColumnStrings(), &T::overviewBuildMaxColumnStrings,
            &T::overviewPaddedBanner, &T::overviewPaddedHeader, &T::overviewPadded);
}

void useOwnMethods(const Ref<ZVAutoAssetSummary>& summary) {
  std::string text;
  summary->getStringsForSummaryProps(&text, &text, &text, &text, &text, &text, &text);
}

void useOwnMethods(const Ref<ZVAutoAssetControlStatisticsByCommand>& statistics) {
  show(statistics->total());
}

void useOwnMethods(const Ref<ZVAutoAssetPushNotification>& notification) {
  show(Array{notification->newAssetName(), notification->historyRepresentation()});
}

void useOwnMethods(const Ref<ZVAutoAssetInfoInstance>& instance) {
  const auto writtenAfresh = [&] {
    return archive(ZVAutoAssetInfoInstance::initForClientName({
        .autoAssetClientName = instance->autoAssetClientName(),
        .clientProcessName = instance->clientProcessName(),
        .clientProcessID = instance->clientProcessID(),
        .clientAssetSelector = instance->clientAssetSelector(),
        .frameworkInstanceUUID = instance->frameworkInstanceUUID(),
    }));
  };
  instance->keepEncodedFields();
  require(archive(instance) == writtenAfresh(), "kept fields are written as fresh ones");
  if (const Ref<ZVAutoAssetSelector>& selector = instance->clientAssetSelector()) {
    selector->assignAssetVersion(selector->assetVersion ? std::nullopt : OptionalString("1"));
    require(archive(instance) == writtenAfresh(), "a changed selector is written as it is now");
  }
}

}  // namespace

std::vector<Data> prepare() {
  Random random;
  std::vector<Data> seeds;
  EveryRecord::forEach([&]<class T> {
    for (int count = 0; count < kSeedsPerRecord; ++count) {
      seeds.push_back(archive(sampleRecord(T::staticClass(), random)).value());
    }
  });

  // What samples do not come upon: staging by groups, and reals of half and single precision.
  const Array groups{kStageGroupRequired, kStageGroupOptional};
  const auto staging = ZVAutoAssetInfoStaging::initWithUpdateAttributes({
      .updateAttributes = Dictionary{{"GroupNames", groups}},
      .byGroupAvailableForStagingAttributes = Dictionary{{groups[0], Dictionary{{"Build", 1}}}},
      .byGroupTotalExpectedBytes = Dictionary{{groups[0], 1}},
  });
  seeds.push_back(archive(staging).value());
  seeds.emplace_back(std::string_view("\x83\xf9\x01\x01\xf9\xfc\x01\xfa\x3f\x80\x01\x01"));
  return seeds;
}

std::string mutate(std::string_view input, Random& random) { return mutateArchive(input, random); }

void run(const Data& input) {
  Ref<Error> error;
  const Value root = unarchive(input, everyClass(), &error);
  require(root.isPresent() != (error != nullptr), "there is either a root or an error");
  if (error) {
    show(error);
    return;
  }

  const std::optional<Data> written = archive(root);
  require(written.has_value(), "what has been read can be written");
  require(archive(unarchive(*written, everyClass())) == written, "a round trip changes nothing");

  show(root.oneLineDescription());
  if (const Ref<Object> object = root.object()) {
    EveryRecord::forEach([&]<class T> {
      if (const Ref<T> record = std::dynamic_pointer_cast<T>(object)) {
        useCommonMethods(record);
        useOwnMethods(record);
      }
    });
  }
}

}  // namespace orvane::fuzz
