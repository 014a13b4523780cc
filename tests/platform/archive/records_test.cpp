/*
 * Tests how records go to bytes and back, and which classes a decoder lets in. A record type
 * describes its fields once in code(), which serves for writing and for reading. The tests either
 * round-trip records through archive and unarchive or feed in bytes from forged, which can leave
 * fields out, add unknown ones or name a class that does not exist. Two outcomes recur: a refused
 * value under a key reads as missing, unless the record called failOnRefusal, in which case the
 * record itself fails to decode.
 */
#include <gtest/gtest.h>

#include <bit>
#include <utility>

#include "platform/archive/encoded.h"
#include "platform/object/text.h"
#include "tests/platform/archive/fixtures.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

using namespace test;
using enum ArchiveError;

// next is given no list and is held to Node and its subclasses, while names has one that admits
// arrays and strings only. The initial 7 tells an archived default from a missing field, as a
// missing number reads as 0.
struct Node : Record<Node> {
  std::int64_t number = 7;
  std::optional<Array> names;
  Ref<Node> next;

  static const ClassList& subclasses();

  void code(Coder& coder) override {
    coder.field("number", number);
    coder.field("names", names, classes<Array, std::string>());
    coder.field("next", next);
  }
};

struct StrictNode : Record<StrictNode, Node> {
  void code(Coder& coder) override {
    // Comes before the fields so that it is in force when they are read; without it a refused
    // value would only read as missing.
    coder.failOnRefusal();
    Node::code(coder);
  }
};

// Defined after StrictNode, which the body of Node cannot name yet.
const ClassList& Node::subclasses() { return classes<StrictNode>(); }

struct Wide : Record<Wide> {
  // Counts constructions, which lets a test show that a refused record was not even created.
  static inline int madeCount = 0;
  std::array<std::int64_t, 300> numbers{};

  Wide() { ++madeCount; }

  void code(Coder& coder) override {
    for (std::size_t index = 0; index < numbers.size(); ++index) {
      coder.field(std::to_string(index), numbers[index]);
    }
  }
};

/// A record inside another, whose reader first asks for a key that is never there, and so reads
/// the others from the keys it has kept.
struct Link : Record<Link> {
  Ref<Link> inner;
  std::int64_t number = 0;
  OptionalString name;

  void code(Coder& coder) override {
    OptionalString absent;
    coder.field("absent", absent);
    coder.field("inner", inner);
    coder.field("number", number);
    coder.field("name", name);
  }
};

/// A string whose default is replaced by what is archived, or by none.
struct Labelled : Record<Labelled> {
  // If a decode left this default in place, or part of it, the comparison with the archived text
  // would show it.
  OptionalString label = std::string(40, 'd');

  void code(Coder& coder) override { coder.field("label", label); }
};

/// A field of each type that is archived as a number, with the keys in the order of a dictionary.
struct Numbers : Record<Numbers> {
  bool flag = true;
  std::uint64_t large = 1;
  double real = 1;
  double single = 1;
  std::int32_t small = 1;
  std::int64_t wide = 1;

  static const ClassList& subclasses();

  void code(Coder& coder) override {
    coder.field("flag", flag);
    coder.field("large", large);
    coder.field("real", real);
    // The member is a double, but the archive keeps only float precision: a 0.1 comes back as
    // static_cast<float>(0.1).
    coder.floatField("single", single);
    coder.field("small", small);
    coder.field("wide", wide);
  }
};

struct StrictNumbers : Record<StrictNumbers, Numbers> {
  void code(Coder& coder) override {
    coder.failOnRefusal();
    Numbers::code(coder);
  }
};

const ClassList& Numbers::subclasses() { return classes<StrictNumbers>(); }

// An object without code(), which leaves the archive no fields to write.
struct NoRecord : Object {
  std::string description() const override { return {}; }
};

/// The archive of a record with any fields, in the order of their keys.
Data forged(std::string_view className, const Dictionary& fields) {
  // Puts the tag of a record before an ordinary array of name and fields, so no type called
  // className has to exist. The fields themselves must be archivable, as the result is
  // dereferenced at once.
  return Data("\xd8\x1b" + std::string(archive(Array{className, fields})->text()));
}

TEST(Records, AnErrorIsWrittenAsDocumented) {
  EXPECT_EQ(hexText(archive(Error::make("D", 7))->bytes()),
            "d81b82654572726f72a366646f6d61696e614464636f6465076875736572496e666fa0");
}

TEST(Records, KeysComeInAnyOrderAndMayBeMissingOrUnknown) {
  // The keys arrive as extra, names, number, while Node asks for number first. The entry extra is
  // skipped although Node's list names neither Set nor Date.
  const auto node = unarchive<Node>(
      forged("Node", {{"extra", Set{Date()}}, {"names", Array{"a"}}, {"number", 3}}));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->number, 3);
  EXPECT_EQ(node->names, Array{"a"});
  EXPECT_EQ(unarchive<Node>(forged("Node", {}))->number, 0);
}

TEST(Records, ManyFieldsTakeALongerHead) {
  // 300 fields are more than a one-byte count can hold, which ends at 255. The string behind the
  // record is found only if the decoder stops exactly at the record's last byte.
  const auto wide = std::make_shared<Wide>();
  wide->numbers.front() = 1;
  wide->numbers.back() = 2;
  const Value decoded =
      unarchive(*archive(Array{wide, "after"}), classes<Array, Wide, std::string>());
  ASSERT_TRUE(decoded.isPresent());
  EXPECT_EQ((*decoded.array())[0].object<Wide>()->numbers, wide->numbers);
  EXPECT_EQ((*decoded.array())[1], "after");
}

TEST(Records, RecordsDeepInsideOneAnotherKeepAllTheirKeys) {
  // More keys in all than a decoder keeps at hand.
  constexpr std::int64_t kDepth = 40;
  // Built from the innermost link outwards, so the outermost carries 1 and the innermost 40, and
  // the walk below can count up. With inner, number and name in a link, that makes about 120 keys.
  Ref<Link> outer;
  for (std::int64_t depth = kDepth; depth > 0; --depth) {
    auto link = std::make_shared<Link>();
    link->inner = std::move(outer);
    link->number = depth;
    link->name = "link number " + std::to_string(depth);
    outer = std::move(link);
  }
  std::int64_t depth = 0;
  for (auto link = unarchive<Link>(*archive(outer)); link != nullptr; link = link->inner) {
    ++depth;
    EXPECT_EQ(link->number, depth);
    EXPECT_EQ(link->name, "link number " + std::to_string(depth));
  }
  EXPECT_EQ(depth, kDepth);
}

TEST(Records, AStringFieldTakesItsArchivedTextOrNone) {
  const std::string longText(60, 'l');
  // A value of the wrong type, the 5, ends the same way as a missing one: the default goes and
  // nothing takes its place.
  const struct {
    Dictionary fields;
    OptionalString label;
  } cases[] = {
      {{{"label", "short"}}, "short"},
      {{{"label", longText}}, longText},
      {{}, std::nullopt},
      {{{"label", 5}}, std::nullopt},
  };
  for (const auto& [fields, label] : cases) {
    const auto decoded = unarchive<Labelled>(forged("Labelled", fields));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->label, label);
  }
}

TEST(Records, AListAdmitsSubclassesAndNothingElse) {
  // Admission runs from base to derived only: a list with Node lets in StrictNode, but a list with
  // StrictNode refuses Node.
  EXPECT_TRUE(unarchive(forged("StrictNode", {}), classes<Node>()).object<StrictNode>());
  EXPECT_EQ(unarchiveFailure(forged("Node", {}), classes<StrictNode>()), kRefused);
  EXPECT_EQ(unarchiveFailure(forged("Unknown", {})), kRefused);
  EXPECT_EQ(unarchiveFailure(*archive(Array{1, "a"}), classes<Array, Number>()), kRefused);
  // Keys count as well: Number covers the 1, but the key "a" is a string, which is not on the
  // list.
  EXPECT_EQ(unarchiveFailure(*archive(Dictionary{{"a", 1}}), classes<Dictionary, Number>()),
            kRefused);
}

TEST(Records, ARefusedValueIsNeverBuiltAndReadsAsMissing) {
  // The 1 inside names is refused by the list of that field, and this drops the whole array rather
  // than the one item.
  const Data data = forged(
      "Node", {{"names", Array{"a", Array{1}}}, {"next", std::make_shared<Wide>()}, {"number", 3}});
  // Forging the data made a Wide of its own, so the count is cleared just before the decode.
  Wide::madeCount = 0;

  // The enclosing list does not reach beneath a key.
  const auto node = unarchive(data, classes<Node, Wide, Number>()).object<Node>();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->names, std::nullopt);
  EXPECT_EQ(node->next, nullptr);
  EXPECT_EQ(node->number, 3);
  EXPECT_EQ(Wide::madeCount, 0);
}

TEST(Records, ANumberFieldReadsEachItemAsTheValueItWouldBuild) {
  // Each entry is one complete item. The list needs no expected results: what the general decoder
  // builds from the same bytes is the measure for the field reader.
  const std::string_view items[] = {"00",
                                    "17",
                                    "1818",
                                    "19ffff",
                                    "1a7fffffff",
                                    "1a80000000",
                                    "1b7fffffffffffffff",
                                    "1b8000000000000000",
                                    "1bffffffffffffffff",
                                    "20",
                                    "3a7fffffff",
                                    "3a80000000",
                                    "3b7fffffffffffffff",
                                    "f4",
                                    "f5",
                                    "f90001",
                                    "f9c400",
                                    "f97e00",
                                    "fa47c35000",
                                    "fb4004000000000000",
                                    "fbc004000000000000",
                                    "fb3fb999999999999a",
                                    "fb7e37e43c8800759c",
                                    "fbfe37e43c8800759c",
                                    "fb7ff0000000000000",
                                    "fb7ff8000000000000",
                                    "f98000",
                                    "faff800000",
                                    "f6",
                                    "6161",
                                    "41ff",
                                    "80",
                                    "a0",
                                    "d9010280",
                                    "d8206161",
                                    "d8255000000000000000000000000000000000",
                                    "d81b826444617465a1677365636f6e6473fb0000000000000000",
                                    "d81b82674e756d62657273a0"};
  // A plain == would fail on two equal NaNs and would take -0.0 for 0.0, so reals are compared by
  // their bits.
  const auto bits = [](double real) { return std::bit_cast<std::uint64_t>(real); };
  for (const std::string_view hex : items) {
    const Data item = fromHex(hex);
    const Value built = unarchive(item, classes<Number>());
    const std::int64_t wide = built.integerValue();
    // integerValue is asked even when nothing was built, so isPresent keeps a refused item from
    // counting as a number that fits. Of the numbers, 2147483647 still fits and 2147483648 does
    // not.
    const bool fits = built.isPresent() && std::in_range<std::int32_t>(wide);

    for (const std::string_view className : {"Numbers", "StrictNumbers"}) {
      // Put together byte by byte so that the item goes in exactly as it stands, where forged
      // would encode it anew. 0x82 opens the pair of name and fields, and 0xa6 opens a map of six.
      // A text is headed by 0x60 plus its length, 0x67 for "Numbers" and 0x6d for "StrictNumbers",
      // which works for lengths below 24.
      std::string archived = "\xd8\x1b\x82";
      archived += static_cast<char>(0x60 + className.size());
      archived.append(className).append("\xa6");
      for (const std::string_view key : {"flag", "large", "real", "single", "small", "wide"}) {
        archived += static_cast<char>(0x60 + key.size());
        archived.append(key).append(item.text());
      }
      const auto numbers = unarchive<Numbers>(Data(archived));
      // The six fields hold the same item and small is the narrowest of them, so what does not fit
      // there is refused and fails the strict record as a whole. Nothing is left to compare.
      if (className == "StrictNumbers" && !fits) {
        EXPECT_EQ(numbers, nullptr) << hex;
        continue;
      }
      ASSERT_NE(numbers, nullptr) << hex;
      EXPECT_EQ(numbers->flag, built.boolValue()) << hex;
      EXPECT_EQ(numbers->large, built.unsignedValue()) << hex;
      EXPECT_EQ(bits(numbers->real), bits(built.doubleValue())) << hex;
      EXPECT_EQ(bits(numbers->single), bits(static_cast<float>(built.doubleValue()))) << hex;
      EXPECT_EQ(numbers->small, fits ? wide : 0) << hex;
      EXPECT_EQ(numbers->wide, wide) << hex;

      // Written back, each field is the item of its value.
      const Value large = static_cast<std::int64_t>(numbers->large);
      EXPECT_EQ(archive(numbers)->text(),
                forged(className, {{"flag", numbers->flag},
                                   {"large", large},
                                   {"real", numbers->real},
                                   {"single", numbers->single},
                                   {"small", std::int64_t{numbers->small}},
                                   {"wide", numbers->wide}})
                    .text())
          << hex;
    }
  }
}

TEST(Records, AStrictRecordFailsTheWholeDecodeOrItsOwnEntry) {
  const auto outer = std::make_shared<Node>();
  outer->next = std::make_shared<StrictNode>();
  // Writing does not consult the list for names, so the 1 is archived and refused only on reading.
  outer->next->names = Array{1};
  Ref<Error> error;
  // The refusal two records down fails the outer one too, although Node itself is not strict; the
  // error names the field where it happened.
  EXPECT_EQ(unarchive<Node>(*archive(outer), &error), nullptr);
  ASSERT_NE(error, nullptr);
  EXPECT_TRUE(error->localizedDescription().ends_with("StrictNode.names"));

  // decodeEntries takes the entries one by one: the refusal costs "a" alone, and "b" still arrives
  // with its archived 7.
  const Dictionary entries =
      Encoded::open(*archive(Dictionary{{"a", outer}, {"b", std::make_shared<Node>()}}))
          ->decodeEntries(classes<std::string, Node>());
  ASSERT_EQ(entries.size(), 1U);
  EXPECT_EQ(entries["b"].object<Node>()->number, 7);
}

TEST(Records, ACollectionThatRepeatsIsBuiltOnceUnlessItHoldsARecord) {
  const Array names(std::vector<Value>(8, Value(std::string(20, 'n'))));
  const Array mixed{1, std::string(200, 'm')};
  const Array nodes{std::make_shared<Node>(), std::string(200, 'r')};
  // named and refusing hold the very arrays that also stand under "a" and "d", so the same content
  // is met once under the outer list and once under the narrower one of Node::names.
  const auto named = std::make_shared<Node>();
  named->names = names;
  const auto refusing = std::make_shared<Node>();
  refusing->names = mixed;

  const Value decoded = unarchive(*archive(Dictionary{{"a", names},
                                                      {"b", names},
                                                      {"c", named},
                                                      {"d", mixed},
                                                      {"e", refusing},
                                                      {"f", nodes},
                                                      {"g", nodes}}),
                                  classes<Dictionary, Array, std::string, Number, Node>());
  ASSERT_EQ(decoded["a"], names);
  // Equal begin() means shared storage: the array was built once and handed out again.
  EXPECT_EQ(decoded["b"].array()->begin(), decoded["a"].array()->begin());
  ASSERT_TRUE(decoded["c"].object<Node>() && decoded["c"].object<Node>()->names);
  EXPECT_EQ(decoded["c"].object<Node>()->names->begin(), decoded["a"].array()->begin());

  // Under a list that refuses a kind within it, the same bytes read as missing.
  EXPECT_EQ(decoded["d"], mixed);
  ASSERT_TRUE(decoded["e"].object<Node>());
  EXPECT_EQ(decoded["e"].object<Node>()->names, std::nullopt);

  // A Node can be changed after decoding, so two entries must not end up with the same object.
  const auto first = (*decoded["f"].array())[0].object<Node>();
  const auto second = (*decoded["g"].array())[0].object<Node>();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
}

TEST(Records, AnErrorKeepsTheUserInformationThatIsAllowed) {
  const auto error = roundTrip(Error::make("Outer", 1,
                                           {{Error::kUnderlyingErrorKey, Error::make("Inner", 2)},
                                            {"node", Array{1, std::make_shared<Node>()}},
                                            {"text", "kept"}}));
  // The Node is not allowed here and takes the whole array under "node" with it, the 1 included.
  ASSERT_EQ(error->userInfo().size(), 2U);
  EXPECT_EQ(error->underlyingError()->domain(), "Inner");
  EXPECT_EQ(error->userInfo()["text"], "kept");
}

TEST(Records, CyclesAndOtherObjectsCannotBeWritten) {
  const auto node = std::make_shared<Node>();
  node->next = node;
  // A cycle has no check of its own here: the writer follows it until the depth limit stops it.
  EXPECT_EQ(archiveFailure(node), kTooDeep);
  // Breaks the cycle, as otherwise the node would keep itself alive for good.
  node->next = nullptr;
  EXPECT_EQ(archiveFailure(std::make_shared<NoRecord>()), kUnsupported);
}

}  // namespace
}  // namespace orvane
