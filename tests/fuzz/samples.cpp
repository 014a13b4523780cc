#include "tests/fuzz/samples.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "autoasset/records/stage_groups.h"
#include "tests/fuzz/records.h"

namespace orvane::fuzz {
namespace {

using Kind = Value::Kind;
using Integer = std::numeric_limits<std::int64_t>;
using Real = std::numeric_limits<double>;

/// Below this, only the records' own keys lead deeper.
constexpr int kMaxCollectionDepth = 4;
/// Errors and predicates hold their like.
constexpr int kMaxRecordDepth = 6;

constexpr std::int64_t kIntegers[] = {0,
                                      1,
                                      2,
                                      3,
                                      4,
                                      5,
                                      7,
                                      -1,
                                      60,
                                      1024,
                                      6101,
                                      86'400,
                                      1LL << 31,
                                      1LL << 40,
                                      Integer::min(),
                                      Integer::max()};
constexpr double kReals[] = {0,
                             -0.0,
                             0.5,
                             -1,
                             8e8,
                             0x1p63,
                             -0x1p63,
                             Real::max(),
                             Real::lowest(),
                             Real::denorm_min(),
                             Real::infinity(),
                             Real::quiet_NaN()};
constexpr std::string_view kUrls[] = {"file:///", "file:///a%20b/AssetData/", "file:///%00/../%ff",
                                      "https://user@example.com:1/a?b#c", "relative"};
constexpr std::string_view kTexts[] = {"",
                                       "..",
                                       "/",
                                       "%@%s%n",
                                       "1.2.3",
                                       "-9223372036854775808",
                                       "a\n\"é\U0001F600",
                                       {"a\0b", 3},
                                       "com.torvex.Orvane.Example",
                                       "https://example.com/",
                                       ZVAutoAssetError::kDomain,
                                       Error::kDescriptionKey,
                                       Error::kUnderlyingErrorKey,
                                       kStageGroupRequired,
                                       kStageGroupOptional,
                                       "AssetFormat",
                                       "AssetPurpose",
                                       "AssetSpecifier",
                                       "AssetType",
                                       "AssetVersion",
                                       "Build",
                                       "_CompatibilityVersion",
                                       "_DownloadSize",
                                       "_Measurement",
                                       "__BaseURL",
                                       "__RelativePath"};

std::vector<const Class*> recordsIn(const ClassList& allowed) {
  std::vector<const Class*> records;
  EveryRecord::forEach([&]<class T> {
    if (const Class* admitted = allowed.find(T::staticClass().name)) {
      records.push_back(admitted);
    }
  });
  return records;
}

/// Plays the part of an archive that has something under every key.
class Sampler final : public Coder {
 public:
  Sampler(Random& random, int depth) : Coder(true), random_(random), depth_(depth) {}

  Value value(const ClassList& allowed) {
    const std::vector<Kind> kinds = kindsIn(allowed);
    return kinds.empty() ? Value() : valueOf(pick(kinds), allowed);
  }

  Value record(const Class& recordClass) {
    const Ref<Archivable> made = recordClass.create();
    Sampler fields(random_, depth_ + 1);
    made->code(fields);
    return made;
  }

 private:
  // A key whose list admits collections holds one, and the rest of the list is for its members.
  Value decode(std::string_view /*key*/, const ClassList& allowed) override {
    const bool admitsArray = allowed.admits(Kind::kArray);
    if (allowed.admits(Kind::kDictionary) && (!admitsArray || random_() % 4 != 0)) {
      return valueOf(Kind::kDictionary, allowed);
    }
    return admitsArray ? valueOf(Kind::kArray, allowed) : value(allowed);
  }

  Dictionary decodeEntries(std::string_view /*key*/, const ClassList& allowed) override {
    std::vector<DictionaryEntry> entries;
    for (const Value& member : members(allowed)) {
      entries.push_back({pick(kTexts), member});
    }
    return Dictionary(std::move(entries));
  }

  template <class Choices>
  std::ranges::range_value_t<Choices> pick(const Choices& choices) {
    return choices[random_() % std::size(choices)];
  }

  std::vector<Kind> kindsIn(const ClassList& allowed) {
    std::vector<Kind> kinds;
    const auto offer = [&](std::initializer_list<Kind> offered) {
      std::ranges::copy_if(offered, std::back_inserter(kinds),
                           [&](Kind kind) { return allowed.admits(kind); });
    };
    offer({Kind::kNull, Kind::kBoolean, Kind::kInteger, Kind::kReal, Kind::kString, Kind::kData,
           Kind::kDate, Kind::kUrl, Kind::kUuid});
    if (depth_ < kMaxRecordDepth && !recordsIn(allowed).empty()) {
      offer({Kind::kObject});
    }
    // An array of records or of strings is refused if it holds another array.
    if (depth_ < kMaxCollectionDepth && (kinds.empty() || allowed.admits(Kind::kDictionary))) {
      offer({Kind::kArray, Kind::kDictionary, Kind::kSet});
    }
    return kinds;
  }

  std::vector<Value> members(const ClassList& allowed) {
    std::vector<Value> made;
    for (std::size_t left = random_() % 4; left > 0; --left) {
      if (Value member = Sampler(random_, depth_ + 1).value(allowed); member.isPresent()) {
        made.push_back(std::move(member));
      }
    }
    return made;
  }

  Value valueOf(Kind kind, const ClassList& allowed) {
    switch (kind) {
      case Kind::kNone:
      case Kind::kNull:
        break;
      case Kind::kBoolean:
        return random_() % 2 == 0;
      case Kind::kInteger:
        return pick(kIntegers);
      case Kind::kReal:
        return pick(kReals);
      case Kind::kString:
        return pick(kTexts);
      case Kind::kData:
        return random_() % 2 == 0 ? Data(pick(kTexts))
                                  : archive(decodeEntries("", propertyListClasses()));
      case Kind::kDate:
        return Date(pick(kReals));
      case Kind::kUrl:
        return Url::parse(pick(kUrls)).value_or(Url::fileUrl("/"));
      case Kind::kUuid:
        return Uuid();
      case Kind::kArray:
        return Array(members(allowed));
      case Kind::kDictionary:
        return decodeEntries("", allowed);
      case Kind::kSet:
        return Set(members(allowed));
      case Kind::kObject:
        return record(*pick(recordsIn(allowed)));
    }
    return Null();
  }

  Random& random_;
  int depth_;
};

}  // namespace

const ClassList& everyClass() {
  static const ClassList& list = *[] {
    auto* made = new ClassList(classes<Set, Uuid>());
    made->add(attributeClasses());
    EveryRecord::forEach([made]<class T> { made->add<T>(); });
    return made;
  }();
  return list;
}

Value sampleValue(const ClassList& allowed, Random& random) {
  return Sampler(random, 0).value(allowed);
}

Value sampleRecord(const Class& recordClass, Random& random) {
  return Sampler(random, 0).record(recordClass);
}

}  // namespace orvane::fuzz
